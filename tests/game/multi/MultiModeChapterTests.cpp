/*
 * Runs the multiplayer race map against a recorded race and a fake server. The fixture builds one
 * game with fixed opponent histories and, for play mode, a run of the player's own; each test then
 * pushes the map, sets it up to play or to watch, and moves the race clock. The tests follow the
 * player markers and rank tiles over time, the queue that runs marker refreshes singly, the clear
 * sequence that shares the queue's playing flag, and what slot taps open or send. Race must come
 * before any use of the clock helper, because it records the start time.
 */
#include "game/multi/MultiModeRoomTestWorld.h"

#include "app/views/MessageBoxToast.h"
#include "game/cards/Hud_Battle.h"
#include "game/multi/MultiModeChapter.h"
#include "game/multi/MultiModePlayerThumbnail.h"
#include "game/multi/MultiModeStageItem.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/ChapterInfoPopup.h"
#include "game/run/RunHandlers.h"
#include "game/run/SingleModeStageItem.h"
#include "game/stations/CookPopup.h"
#include "game/stations/EventPopup.h"
#include "game/stations/RestPopup.h"
#include "net/ReceivePacketHandler.h"
#include "state/records/InGameInfo.h"
#include "ui/StringHelper.h"

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/record/RecordJson.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using H = Define::HistoryStateType;

// Racers start out with the same skin and play time and differ in name and history. A test that
// has to tell their character views apart overwrites the skins afterwards.
Qorvel::MultiplayUser Racer(const char* name, std::vector<Qorvel::PlayHistory> history) {
    Qorvel::MultiplayUser user;
    user.Nickname = name;
    user.CharacterSkinId = "스킨_1_02";
    user.PlayTime = 10000;
    user.PlayHistories = std::move(history);
    return user;
}

// A chapter of `count` stages: 5 elite, 6 and 12 random blocks, 7 a rest place, 8 an event, 9 a cook truck, the
// last the boss; the rest plain battles.
Qorvel::ChapterInfo RaceChapter(int count) {
    Qorvel::ChapterInfo chapter;
    chapter.Id = 201;
    // The boss check comes before the fixed stage ids, so a short chapter still ends in its boss:
    // with a count of 6, stage 5 is the elite and stage 6 the boss.
    for (int id = 1; id <= count; ++id) {
        Qorvel::UserStage stage;
        stage.Id = id;
        stage.Type = Qorvel::StageType::EnemyNormal;
        stage.Monsters = {{1, "slime"}};
        if (id == count) {
            stage.Type = Qorvel::StageType::EnemyBoss;
            stage.Monsters = {{1, "slime"}, {2, "slime_king"}};
        } else if (id == 5) {
            stage.Type = Qorvel::StageType::EnemyElite;
            stage.Monsters = {{1, "wolf"}, {2, "skeleton"}};
        } else if (id == 7) {
            stage.Type = Qorvel::StageType::Shelter;
        } else if (id == 8) {
            stage.Type = Qorvel::StageType::Event;
        } else if (id == 9) {
            stage.Type = Qorvel::StageType::Cook;
        }
        chapter.StageList.push_back(stage);
    }
    chapter.RandomBlockList = std::vector<int>{6, 12};
    chapter.ClearList = {1, 2, 3};
    chapter.CurrentStageID = 4;
    return chapter;
}

// The map needs the lobby's packets as well as the run's, so one function fills the table with
// both sets.
void BindRaceHandlers(ReceivePacketHandler::HandlerTable& table) {
    lobbytest::BindLobbyHandlers(table);
    ReceivePacketHandler::RegisterRunHandlers(table);
}

// The race map over the season page's world: a slot game (61) of four players, the player and three recorded
// opponents, on a 20-stage chapter. Ari keeps racing, Bo gives up on stage 3 at 120 s, Cy clears the chapter:
// one stage every 5 s, on stage 20 from 90 s.
class MultiModeChapterTest : public multitest::RoomTest {
public:
    void SetUp() override {
        multitest::RoomTest::SetUp();
        RegisterHudBattleViews();
        RegisterRunViews();
        // The stations, popups and tutorials are loaded along with the map and its bar, because
        // the tap cases open them from the slots.
        for (const char* key : {"MultiMode_Chapter", "Hud_Battle", "Hud_Battle_InstanceBuff_Item",
                                "InstanceBuff_Symbol", "Common_CRT", "Chapter_RestingPlace", "Chapter_Event",
                                "Chapter_SnackTruck", "Common_BadgeConsume_Popup", "MultiMode_StagePlayerInfo_Popup",
                                "Chapter_StageStart", "Tutorial_18_Rest_Stage", "Tutorial_19_Food_Truck_Gacha"}) {
            PreloadFile(key);
        }
        // The bar and the stations play their sounds through the catalog.
        catalog.emplace();
        catalog->SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        // Assets are read from the source tree, but the cache goes to the test's temporary folder,
        // so it does not end up among the sources.
        catalog->SetCacheFolder(temp.Path() / "cache");
        ReceivePacketHandler::Register_RecvHandlers({&BindRaceHandlers});
        // Drops the lines logged during set-up, so a test that looks for a log line finds only
        // what its own steps wrote.
        log.Clear();
    }

    // Puts the game in slot 1 with a start `elapsed` seconds ago and an end `endIn` seconds ahead.
    // With the default of 200, Ari is past the entries at 60 and 150 s but not the one at 300 s,
    // and so stands on stage 4.
    std::shared_ptr<Qorvel::MultiplayGameInfo> Race(Define::ChapterClearType clearType, std::int64_t endIn,
                                                    int elapsed = 200) {
        auto game = AddSlot(1, Define::GameStateType::Playing, endIn, 61);
        start = Now() - elapsed;
        game->InGameInfo->StartTime = TimeManager::ToDateValue(start);
        game->InGameInfo->ClearType = clearType;
        *game->InGameInfo->ChapterInfo = RaceChapter(20);
        std::vector<Qorvel::PlayHistory> cy;
        // An entry gives the second at which its stage ends, so the racer is on the next stage
        // from then on. For s = 19 it is {90, 19, StageClear}, which puts Cy on stage 20 from 90
        // s; for s = 20 it is the chapter clear at 95 s.
        for (int s = 2; s <= 20; ++s) {
            cy.push_back({5.0 * (s - 1), s, s == 20 ? H::ChapterClear : H::StageClear});
        }
        // The order matters: tests change Players[1] as Bo and Players[2] as Cy, and tiles 1 to 3
        // follow the same order behind the player's tile 0.
        game->Players = {Racer("Ari", {{60, 2, H::StageClear}, {150, 3, H::StageClear}, {300, 4, H::StageClear}}),
                         Racer("Bo", {{40, 2, H::StageClear}, {120, 3, H::GameOver}}), Racer("Cy", cy)};
        return game;
    }
    // The player's own run of that race: on stage 4 with stages 1 to 3 cleared, two rerolls of two left and a reroll
    // price of 3.
    std::shared_ptr<Qorvel::MultiplayGameInfo> PlayRace(int elapsed = 200) {
        auto game = Race(Define::ChapterClearType::NONE, 600, elapsed);
        race->CurrentMultiGameInfo = game;
        data->InGameInfo = std::make_shared<Qorvel::InGameInfo>();
        Qorvel::InGameInfo& run = *data->InGameInfo;
        run.GameId = 61;
        run.GameType = Define::GameType::Multi;
        // The run gets its own copy of the chapter. A later change to the run's current stage is
        // not seen in the game's chapter, nor the other way round, so a test has to change the one
        // its map mode reads.
        run.ChapterInfo = *game->InGameInfo->ChapterInfo;
        run.MultiplaySlotIndex = 1;
        run.FinishSP = true;
        run.ChapterOptionInfo = {{Qorvel::ChapterOptionInfoType::RandomBlockChangeCount, 2},
                                 {Qorvel::ChapterOptionInfoType::RandomStageRerollPrice, 3}};
        run.RandomBlockChangeCount = 2;
        return game;
    }
    // Only pushes the map. The caller picks what comes next: Setup(false) for the plain map,
    // Setup(true) for the clear sequence, or SetupView to watch.
    MultiModeChapter* Open() {
        MultiModeChapter* map = ui->Push<MultiModeChapter>();
        EXPECT_NE(map, nullptr);
        return map;
    }
    // Counts from the start set by Race, so a race has to exist first. It moves the clock alone;
    // the markers catch up with the next refresh.
    void AtRaceSecond(std::int64_t second) { TimeManager::SetUTCStandard(start + second); }
    // Queues one refresh as the race clock does and runs frames until it and every marker clip have ended.
    void Refresh(MultiModeChapter& map) {
        map.QueueRefresh(map.RefreshThumbNail());
        // Both conditions are needed: the queue can be empty while the last refresh taken from it
        // is still playing its clips. The frame limit turns a stuck refresh into a failure instead
        // of an endless run.
        ASSERT_TRUE(
            testsupport::RunUntil([&] { return map.QueuedRefreshes() == 0 && !map.IsPlayingRefresh(); }, 10 * 60));
        Run(2);
    }
    // The stage id of the slot a marker stands on; 0 when it stands on none.
    static int StageUnder(const MultiModePlayerThumbnail* marker) {
        const engine::SceneObject* floor = marker ? marker->Owner()->Parent() : nullptr;
        const MultiModeStageItem* slot = floor ? floor->GetComponentInParent<MultiModeStageItem>(true) : nullptr;
        return slot && slot->firstFloor == floor ? slot->stage.Id : 0;
    }
    // A missing image or material reads as not grey. An EXPECT_TRUE on the result therefore also
    // proves that the image has a material, while an EXPECT_FALSE does not.
    static bool Grey(const engine::Image* image) {
        return image && image->GetMaterial() && image->GetMaterial()->Greyscale();
    }
    // The button reactions play on animator layer 1, and tests read them here; the slot's own
    // states, such as Slot_Select_idle, are read through State().
    static std::string Layer1(const MultiModeStageItem* slot) {
        return slot->_animator->GetCurrentAnimatorStateInfo(1).Name;
    }

    void TearDown() override {
        // The bar's race clock and the map's queued refreshes read the race records the room's tear-down clears.
        ui->ClearHud();
        if (MultiModeChapter* map = ui->Find<MultiModeChapter>()) {
            map->Close();
        }
        multitest::RoomTest::TearDown();
        catalog.reset();
    }
    // The checks in the tap table are lambdas outside the class, and they reach the fake server
    // through this accessor.
    multitest::FakeGameServer& Server() { return server; }

    // Second zero of the race on the server clock; Race sets it and AtRaceSecond adds to it.
    std::int64_t start = 0;
    // Optional because it can only be built in SetUp, once the base set-up has run, and is dropped
    // again after each test.
    std::optional<engine::AssetCatalog> catalog;
};

// ---- markers and tiles over the race -------------------------------------------------------------------------

TEST_F(MultiModeChapterTest, EveryMarkerFollowsTheRaceTimeAndThePlayerTheCurrentStage) {
    auto game = PlayRace(0);
    AtRaceSecond(0);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->Setup(false);
    Run(2);
    ASSERT_NE(ui->FindHud<Hud_Battle>(), nullptr) << "the bar comes with the map";
    // The map has six markers and the race four players, so markers 4 and 5 have nobody to show.
    ASSERT_EQ(map->_thumbnails.size(), 6u);
    for (std::size_t k = 4; k < 6; ++k) {
        EXPECT_FALSE(map->_thumbnails[k]->Owner()->ActiveSelf()) << "no player for marker " << k;
    }
    // The seconds fall on both sides of the changes: Bo reaches stage 3 at 40, Ari stage 3 at 60,
    // Cy the last stage at 90, Bo's game ends at 120 and Ari reaches stage 4 at 150.
    for (const std::int64_t t : {0, 50, 100, 130, 200}) {
        AtRaceSecond(t);
        Refresh(*map);
        for (const Qorvel::MultiplayUser& opponent : game->Players) {
            const std::string name = opponent.Nickname.value_or("");
            MultiModePlayerThumbnail* marker = map->Marker(name);
            ASSERT_NE(marker, nullptr) << name;
            // The expected stage comes from the manager's own calculation, so this checks that the
            // map agrees with the manager, not that the manager reads a history correctly.
            EXPECT_EQ(StageUnder(marker), MultiPlayManager::GetStage(opponent, static_cast<double>(t)))
                << name << " at " << t;
        }
        EXPECT_EQ(StageUnder(map->Marker("Tester")), 4) << "the player stands on the current stage at " << t;
        EXPECT_TRUE(map->Marker("Tester")->IsMe());
        // Bo is on stage 3 from 40 s, the stage it gives up on; Cy is on the last stage from 90 s.
        EXPECT_EQ(map->Marker("Bo")->IsRetire(), t >= 40) << t;
        EXPECT_EQ(Grey(map->Marker("Bo")->_otherThumbnail), t >= 40) << t;
    }
    map->Setup(false);
    Run(2);
    EXPECT_TRUE(map->Marker("Cy")->IsClear());
    EXPECT_FALSE(map->Marker("Ari")->IsClear());
    // The tiles: the player first, then the opponents in order, each with its live rank; the fourth has no badge.
    const std::map<std::string, int> ranks = race->GetCurrentRankList_Key_NickName(1);
    std::set<int> seen;
    const std::vector<std::string> order{"Tester", "Ari", "Bo", "Cy"};
    for (std::size_t k = 0; k < order.size(); ++k) {
        ASSERT_EQ(ranks.count(order[k]), 1u) << order[k];
        const int rank = ranks.at(order[k]);
        seen.insert(rank);
        for (int badge = 1; badge <= 3; ++badge) {
            EXPECT_EQ(Shown(map->_multiModeCRT[k], "On/Ranking/" + std::to_string(badge)), badge == rank)
                << order[k] << " ranks " << rank;
        }
        // Rank 4 hides the whole ranking group, not just the three badges in it.
        EXPECT_EQ(Shown(map->_multiModeCRT[k], "On/Ranking"), rank < 4) << order[k];
    }
    // Four different ranks from 1 to 4 also show that no two players share one. Without this, a
    // tie could pass the badge checks above.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(ranks.at("Cy"), 1) << "on the last stage";
}

TEST_F(MultiModeChapterTest, AMoverPlaysOutAndInAndAnUnchangedMarkerIsNotAnimated) {
    PlayRace(140);
    AtRaceSecond(140);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->Setup(false);
    Refresh(*map); // the first refresh after a Setup knows no earlier places
    // Does the work of Refresh one frame at a time, since a clip that starts and ends inside a
    // longer run would go unnoticed. It returns the names of the active markers seen playing the
    // out clip, and Ari's clips in the order they appeared.
    auto animatedDuring = [&](std::int64_t t) {
        AtRaceSecond(t);
        std::set<std::string> animated;
        std::vector<std::string> clipsOfAri;
        map->QueueRefresh(map->RefreshThumbNail());
        for (int frame = 0; frame < 600 && (map->QueuedRefreshes() > 0 || map->IsPlayingRefresh()); ++frame) {
            Run(1);
            for (MultiModePlayerThumbnail* marker : map->_thumbnails) {
                if (marker->Owner()->ActiveSelf() && marker->_ani->IsPlaying("MultiMode_Mark_PlayerFace_out")) {
                    animated.insert(marker->Nickname());
                }
            }
            for (const char* clip : {"MultiMode_Mark_PlayerFace_out", "MultiMode_Mark_PlayerFace_in"}) {
                // A clip is noted only when it differs from the last one noted, so an out clip
                // that lasts many frames counts once and the list shows the order alone.
                if (map->Marker("Ari")->_ani->IsPlaying(clip) && (clipsOfAri.empty() || clipsOfAri.back() != clip)) {
                    clipsOfAri.push_back(clip);
                }
            }
        }
        return std::make_pair(animated, clipsOfAri);
    };
    // Ari ends stage 3 at 150 s: it hands over from stage 3, where Bo stands, to stage 4, where the player stands.
    auto [moved, ari] = animatedDuring(160);
    EXPECT_EQ(StageUnder(map->Marker("Ari")), 4);
    EXPECT_EQ(ari, (std::vector<std::string>{"MultiMode_Mark_PlayerFace_out", "MultiMode_Mark_PlayerFace_in"}));
    // Only Cy is checked. Bo and the player stand on the two slots that Ari leaves and enters, and
    // the test makes no claim about their markers.
    EXPECT_EQ(moved.count("Cy"), 0u) << "Cy stayed on stage 20, away from the hand-over";
    Run(60);
    // No history has an entry between 160 and 175 s: Ari's next is at 300, Bo's last at 120 and
    // Cy's last at 95. A refresh in that span has nothing to move.
    auto [still, none] = animatedDuring(175);
    EXPECT_TRUE(still.empty()) << "nobody changed stage between 160 s and 175 s";
    EXPECT_TRUE(none.empty());
}

// The character views held under tile k's play and battle parents.
std::vector<engine::Ref<engine::SceneObject>> TileViews(const MultiModeChapter& map, std::size_t k) {
    std::vector<engine::Ref<engine::SceneObject>> views;
    for (engine::SceneObject* parent :
         {map._multiModeCRT[k]->_goPlayThumbnail, map._multiModeCRT[k]->_goBattleThumbnail}) {
        for (int i = 0; parent && i < parent->ChildCount(); ++i) {
            views.emplace_back(parent->Child(i));
        }
    }
    return views;
}

TEST_F(MultiModeChapterTest, ARerankKeepsTheTilesViewsUnlessTheirPlayerOrSkinChanged) {
    auto game = PlayRace(130);
    // With Ari's skin left as it was, the three opponents now wear different skins.
    game->Players[1].CharacterSkinId = "스킨_2_01";
    game->Players[2].CharacterSkinId = "스킨_2_02";
    AtRaceSecond(130);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->Setup(false);
    constexpr std::size_t tiles = 4;
    auto loaded = [&] {
        for (std::size_t k = 0; k < tiles; ++k) {
            if (TileViews(*map, k).size() != 2) {
                return false;
            }
        }
        return true;
    };
    // The views arrive over several frames, so the test waits until every tile has both before it
    // remembers them.
    ASSERT_TRUE(testsupport::RunUntil(loaded, 120)) << "every tile holds its play and battle view";
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> before;
    for (std::size_t k = 0; k < tiles; ++k) {
        before.push_back(TileViews(*map, k));
    }
    const std::map<std::string, int> ranksBefore = race->GetCurrentRankList_Key_NickName(1);

    // Ari reaches the player's stage at 150 s: the clock hands it over and the tiles are redrawn and re-ranked.
    AtRaceSecond(200);
    Run(2);
    map->RefreshCRT();
    Run(60);
    const std::map<std::string, int> ranks = race->GetCurrentRankList_Key_NickName(1);
    // Guards the rest of the test: if the ranks had not changed, finding the same views would
    // prove nothing about a re-rank.
    ASSERT_NE(ranks, ranksBefore) << "a re-rank";
    const std::vector<std::string> order{"Tester", "Ari", "Bo", "Cy"};
    for (std::size_t k = 0; k < tiles; ++k) {
        const std::vector<engine::Ref<engine::SceneObject>> now = TileViews(*map, k);
        ASSERT_EQ(now.size(), 2u) << order[k];
        for (std::size_t v = 0; v < now.size(); ++v) {
            // The first half demands that the remembered view still exists, so a destroyed view
            // cannot count as kept.
            EXPECT_TRUE(before[k][v] && before[k][v] == now[v]) << order[k] << " keeps view " << v;
        }
        const int rank = ranks.at(order[k]);
        for (int badge = 1; badge <= 3; ++badge) {
            EXPECT_EQ(Shown(map->_multiModeCRT[k], "On/Ranking/" + std::to_string(badge)), badge == rank)
                << order[k] << " ranks " << rank;
        }
    }
    // At 200 s Ari has ended stage 3, at 150 s, and the next entry is only at 300 s, so the label
    // must say stage 4.
    EXPECT_EQ(TextAt(map->_multiModeCRT[1], "On/Stage"), StringHelper::GetStringFormat("인게임_챕터맵_스테이지", 4))
        << "Ari's label follows the race";

    // Bo changes skin: only Bo's tile loads its views again, in the new skin.
    game->Players[1].CharacterSkinId = "스킨_1_02";
    map->RefreshCRT();
    // Waiting for two views alone would succeed at once, as the old pair is still there. The old
    // ones must be gone as well before the new pair counts.
    ASSERT_TRUE(
        testsupport::RunUntil([&] { return !before[2][0] && !before[2][1] && TileViews(*map, 2).size() == 2; }, 120));
    Run(2);
    const engine::SceneObject* boPlay = map->_multiModeCRT[2]->_goPlayThumbnail;
    // One child only: the old view must not stay beside the new one.
    ASSERT_EQ(boPlay->ChildCount(), 1);
    EXPECT_EQ(boPlay->Child(0)->Name(), "Play_C_Character1_Skin02");
    // Tile 2 is left out because it belongs to Bo; the other three must still hold the views
    // remembered before the first redraw.
    for (const std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        const std::vector<engine::Ref<engine::SceneObject>> now = TileViews(*map, k);
        ASSERT_EQ(now.size(), 2u) << order[k];
        for (std::size_t v = 0; v < now.size(); ++v) {
            EXPECT_TRUE(before[k][v] && before[k][v] == now[v]) << order[k] << " keeps view " << v;
        }
    }
}

TEST_F(MultiModeChapterTest, RefreshesRunOneAtATimeInQueueOrder) {
    auto game = Race(Define::ChapterClearType::NONE, 600);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->SetupView(*game);
    std::vector<std::string> events;
    int running = 0;
    int most = 0;
    // The name is taken by value because the routine runs after the call has returned, and a
    // reference to the temporary string would dangle by then. The captured counters stay valid,
    // since the lambda and the locals outlive the frames run below.
    auto refresh = [&](std::string name, int frames) -> engine::Routine {
        ++running;
        most = std::max(most, running);
        events.push_back(name + " in");
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame();
        }
        events.push_back(name + " out");
        --running;
    };
    // The lengths are chosen so that overlap would show: run side by side, b with its 1 frame
    // would end before a with its 5, and `most` would rise above 1.
    map->QueueRefresh(refresh("a", 5));
    map->QueueRefresh(refresh("b", 1));
    map->QueueRefresh(refresh("c", 3));
    EXPECT_TRUE(events.empty()) << "queued, not started";
    Run(30);
    EXPECT_EQ(events, (std::vector<std::string>{"a in", "a out", "b in", "b out", "c in", "c out"}));
    EXPECT_EQ(most, 1);
    EXPECT_FALSE(map->IsPlayingRefresh());
    EXPECT_EQ(map->QueuedRefreshes(), 0u);
}

TEST_F(MultiModeChapterTest, ASetupInMidRefreshStopsItAndLeavesTheQueueWorking) {
    auto game = Race(Define::ChapterClearType::NONE, 600);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->SetupView(*game);
    int finished = 0;
    // Never ends, so it keeps the queue busy and the quick routine behind it stays waiting until
    // the Setup drops both.
    auto endless = []() -> engine::Routine {
        while (true) {
            co_await engine::NextFrame();
        }
    };
    auto quick = [&]() -> engine::Routine {
        ++finished;
        co_return;
    };
    map->QueueRefresh(endless());
    map->QueueRefresh(quick());
    Run(5);
    ASSERT_TRUE(map->IsPlayingRefresh());
    map->Setup(false);
    EXPECT_FALSE(map->IsPlayingRefresh());
    EXPECT_EQ(map->QueuedRefreshes(), 0u);
    // Queues a fresh routine after the Setup. Were the playing flag still up, it would never start
    // and `finished` would stay 0; had the dropped one run as well, the count would be 2.
    map->QueueRefresh(quick());
    Run(3);
    EXPECT_EQ(finished, 1) << "the dropped one never ran; the new one did";
}

// ---- the clear sequence --------------------------------------------------------------------------------------

TEST_F(MultiModeChapterTest, TheClearSequenceWaitsForTheRestPlaceThenPlaysTheSlotsAndMovesThePlayer) {
    PlayRace(30);
    AtRaceSecond(30);
    // The rest place is opened before the map is set up, so the clear sequence finds it open and
    // has to wait.
    RestPopup* rest = ui->Push<RestPopup>();
    ASSERT_NE(rest, nullptr);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->Setup(true);
    EXPECT_TRUE(log.HasInfo("me stage Id : 3 => 4"));
    EXPECT_EQ(StageUnder(map->Marker("Tester")), 3) << "first on the stage just cleared";
    // Slot() counts from 0 while SlotOfStage takes a stage id: Slot(2) is stage 3, just cleared,
    // and Slot(3) is stage 4, the new current one.
    EXPECT_EQ(map->Slot(2)->State(), "Slot_Select_idle");
    int ran = 0;
    auto counted = [&]() -> engine::Routine {
        ++ran;
        co_return;
    };
    // Queued behind the held sequence, to show that the sequence blocks ordinary refreshes and
    // lets them through once it has ended.
    map->QueueRefresh(counted());
    Run(60);
    EXPECT_TRUE(map->IsPlayingRefresh()) << "held while the rest place is open";
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(map->Slot(2)->State(), "Slot_Select_idle");
    rest->Close();
    std::vector<std::string> before;
    std::vector<std::string> current;
    // The loop also waits for `ran`, because the flag may be down for a moment between the end of
    // the sequence and the start of the queued refresh.
    for (int frame = 0; frame < 600 && (map->IsPlayingRefresh() || ran == 0); ++frame) {
        Run(1);
        for (auto [slot, seen] : {std::pair{map->Slot(2), &before}, std::pair{map->Slot(3), &current}}) {
            // Notes a state only when it changes, so each list is the order of states passed
            // through, however many frames each one lasted.
            if (seen->empty() || seen->back() != slot->State()) {
                seen->push_back(slot->State());
            }
        }
    }
    EXPECT_EQ(before, (std::vector<std::string>{"Slot_Select_idle", "Slot_Clear", "Slot_Clear_Safe"}));
    EXPECT_EQ(current, (std::vector<std::string>{"Slot_Normal_Safe", "Slot_Select", "Slot_Select_idle"}));
    EXPECT_EQ(StageUnder(map->Marker("Tester")), 4);
    EXPECT_EQ(ran, 1) << "the refresh queued meanwhile ran afterwards";
    EXPECT_FALSE(map->IsPlayingRefresh());
}

TEST_F(MultiModeChapterTest, AClearSequenceWithNoSlotBeforeEndsWithTheFlagCleared) {
    PlayRace(30);
    // On stage 1 there is no slot before the current one to play the clear on, and the clear list
    // is emptied to match.
    data->InGameInfo->ChapterInfo->CurrentStageID = 1;
    data->InGameInfo->ChapterInfo->ClearList = {};
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->Setup(true);
    // The sequence must lower the playing flag on this short path too. If it stayed up, the
    // routine queued below would wait forever and `ran` would stay 0.
    ASSERT_TRUE(testsupport::RunUntil([&] { return !map->IsPlayingRefresh(); }, 600));
    int ran = 0;
    auto counted = [&]() -> engine::Routine {
        ++ran;
        co_return;
    };
    map->QueueRefresh(counted());
    Run(3);
    EXPECT_EQ(ran, 1);
}

TEST_F(MultiModeChapterTest, ASetupInMidClearSequenceStopsItAndLeavesTheQueueWorking) {
    PlayRace(30);
    // This rest place is never closed, so the sequence cannot end by itself and only the second
    // Setup can stop it.
    ASSERT_NE(ui->Push<RestPopup>(), nullptr);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->Setup(true);
    Run(5);
    ASSERT_TRUE(map->IsPlayingRefresh());
    map->Setup(false);
    EXPECT_FALSE(map->IsPlayingRefresh());
    Refresh(*map);
    EXPECT_EQ(StageUnder(map->Marker("Tester")), 4);
    EXPECT_FALSE(map->PlayerLocation().empty()) << "a refresh after the Setup finished";
}

// ---- stage slot taps -----------------------------------------------------------------------------------------

struct TapCase {
    const char* name;
    int current;      // the run's current stage
    const char* path; // tapped, under the slot of `tapped`
    int tapped;       // stage id of the slot tapped
    bool watch;       // the map in watch mode
    // Stored as the run's remaining rerolls. The total of 2 comes from the chapter options, so a
    // value of 1 is shown as "1/2".
    int rerollsLeft;
    // Receives the fixture, the tapped slot and the paths of the requests sent since the tap, in
    // order.
    std::function<void(MultiModeChapterTest&, MultiModeStageItem*, const std::vector<std::string>&)> check;
};

class StageSlotTap : public MultiModeChapterTest, public testing::WithParamInterface<TapCase> {
protected:
    // `from` is the number of requests counted before the tap, so whatever the map or the set-up
    // sent earlier is left out.
    static std::vector<std::string> SentSince(const multitest::FakeGameServer& fake, std::size_t from) {
        std::vector<std::string> paths;
        const auto requests = fake.Requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            paths.push_back(requests[i].Path);
        }
        return paths;
    }
};

TEST_P(StageSlotTap, ActsAsTheSlotAndModeSay) {
    const TapCase& c = GetParam();
    auto game = PlayRace(30);
    data->InGameInfo->ChapterInfo->CurrentStageID = c.current;
    data->InGameInfo->RandomBlockChangeCount = c.rerollsLeft;
    // Refused, so that the test stays on the map.
    server.Answer("ingame/battle-start",
                  multitest::FakeGameServer::Envelope("Qorvel.LocalResponse.BattleStart", {}, "Fail"));
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    if (c.watch) {
        // Watch mode reads the game's own chapter, not the run's, so the current stage has to be
        // set there as well.
        game->InGameInfo->ChapterInfo->CurrentStageID = c.current;
        map->SetupView(*game);
    } else {
        map->Setup(false);
    }
    Run(2);
    // Badges for the reroll price; the bar is not redrawn, so no badge sound plays.
    data->InGameInfo->IngameBadge = 10;
    MultiModeStageItem* slot = map->SlotOfStage(c.tapped);
    ASSERT_NE(slot, nullptr);
    // Waits for earlier traffic to finish before counting; a late request from the set-up would
    // otherwise look as if the tap had sent it.
    ASSERT_TRUE(Settle());
    const std::size_t before = server.Requests().size();
    Click(slot, c.path);
    Run(10);
    // Settles again so that a request started by the tap has reached the server before the check
    // reads the list.
    ASSERT_TRUE(Settle());
    c.check(*this, slot, SentSince(server, before));
}

const TapCase kTaps[] = {
    {"WatchModeFails", 4, "Slot/Button", 4, true, 2,
     [](MultiModeChapterTest&, MultiModeStageItem* slot, const std::vector<std::string>& sent) {
         // Stage 4 is the current battle here, and the same tap starts one in
         // BattleSendsOneBattleStart; watch mode alone makes it fail.
         EXPECT_EQ(MultiModeChapterTest::Layer1(slot), "Button_Fail");
         EXPECT_TRUE(sent.empty());
     }},
    {"NotCurrentFails", 4, "Slot/Button", 5, false, 2,
     [](MultiModeChapterTest&, MultiModeStageItem* slot, const std::vector<std::string>& sent) {
         EXPECT_EQ(MultiModeChapterTest::Layer1(slot), "Button_Fail");
         EXPECT_TRUE(sent.empty());
     }},
    {"ShelterOpensTheRestPlace", 7, "Slot/Button", 7, false, 2,
     [](MultiModeChapterTest&, MultiModeStageItem* slot, const std::vector<std::string>& sent) {
         EXPECT_EQ(MultiModeChapterTest::Layer1(slot), "Button_Success");
         EXPECT_NE(UIManager::Instance()->Find<RestPopup>(), nullptr);
         EXPECT_TRUE(sent.empty());
     }},
    {"EventOpensTheEvent", 8, "Slot/Button", 8, false, 2,
     [](MultiModeChapterTest&, MultiModeStageItem*, const std::vector<std::string>& sent) {
         EXPECT_NE(UIManager::Instance()->Find<EventPopup>(), nullptr);
         EXPECT_TRUE(sent.empty());
     }},
    {"CookOpensTheTruck", 9, "Slot/Button", 9, false, 2,
     [](MultiModeChapterTest&, MultiModeStageItem*, const std::vector<std::string>&) {
         // Unlike the rest place and the event, this case makes no claim about requests.
         EXPECT_NE(UIManager::Instance()->Find<CookPopup>(), nullptr);
     }},
    {"BattleSendsOneBattleStart", 4, "Slot/Button", 4, false, 2,
     [](MultiModeChapterTest& t, MultiModeStageItem*, const std::vector<std::string>& sent) {
         // Comparing the whole list also catches a second start or an unrelated request, which a
         // check for the path alone would let through.
         EXPECT_EQ(sent, (std::vector<std::string>{"ingame/battle-start"}));
         const auto body = t.Server().Requests("ingame/battle-start").back().Json;
         EXPECT_EQ(body["StageID"], 4);
         EXPECT_EQ(body["ChapterID"], 201);
     }},
    {"RerollWithNoneLeftShowsTheToast", 6, "Slot/Reroll", 6, false, 0,
     [](MultiModeChapterTest&, MultiModeStageItem* slot, const std::vector<std::string>& sent) {
         MessageBoxToast* toast = UIManager::Instance()->FindOverlay<MessageBoxToast>();
         ASSERT_NE(toast, nullptr);
         EXPECT_TRUE(MultiModeChapterTest::Grey(slot->_imgReroll)) << "greyed with no rerolls left";
         EXPECT_TRUE(sent.empty());
     }},
    {"RerollWithSomeLeftAsksThePriceAndSendsOneReroll", 6, "Slot/Reroll", 6, false, 1,
     [](MultiModeChapterTest& t, MultiModeStageItem* slot, const std::vector<std::string>& sent) {
         // The tap only opens the price popup. The list was taken before this check ran, so it
         // does not include the reroll confirmed further down.
         EXPECT_TRUE(sent.empty()) << "not before the confirmation";
         EXPECT_EQ(slot->_textRerollCount->GetText(), "1/2");
         CommonConsumeBadgePopup* price = UIManager::Instance()->FindPopup<CommonConsumeBadgePopup>();
         ASSERT_NE(price, nullptr);
         // The price of 3 comes from the run's chapter options, and the 10 badges set before the
         // tap cover it.
         EXPECT_EQ(price->Price(), 3);
         Qorvel::UserStage rerolled;
         rerolled.Id = 6;
         rerolled.Type = Qorvel::StageType::Event;
         // The answer has to be in place before the confirmation, which sends the request. It
         // turns the random block into an event and leaves no rerolls.
         t.Server().Answer(
             "ingame/stage-reroll",
             multitest::FakeGameServer::Envelope(
                 "Qorvel.LocalResponse.StageReroll",
                 {{"userStage", engine::ToJson(rerolled)}, {"RandomBlockChangeCount", 0}, {"RemainBadge", 0}}));
         price->Click_OK();
         ASSERT_TRUE(testsupport::RunUntil([&] { return slot->State() == "Slot_Select_Roulette"; }, 300));
         EXPECT_EQ(t.Server().Count("ingame/stage-reroll"), 1);
         EXPECT_EQ(t.Server().Requests("ingame/stage-reroll")[0].Json["StageId"], 6);
         EXPECT_EQ(slot->stage.Type, Qorvel::StageType::Event) << "the slot shows the rerolled stage";
     }},
};
// The case name becomes the end of the test's name, so names must be unique and contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RaceSlotTaps, StageSlotTap, testing::ValuesIn(kTaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiModeChapterTest, TheListButtonsShowTheNamesOfTheMarkersOnThatSlot) {
    PlayRace(140);
    // At 140 s two opponents stand on stage 3: Bo, whose game ended at 120, and Ari, who leaves at
    // 150. One slot thus fills both lists with one name each.
    AtRaceSecond(140);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->Setup(false);
    Run(2);
    MultiModeStageItem* third = map->SlotOfStage(3);
    ASSERT_NE(third, nullptr);
    Click(third, "Slot/RetireList");
    ChapterPlayerInfoPopup* popup = ui->FindPopup<ChapterPlayerInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->UserList(), (std::vector<std::string>{"Bo"}));
    popup->Close();
    // Gives the closed popup time to go away, so the next lookup finds the one opened by the
    // second button and not the old one.
    Run(30);
    Click(third, "Slot/AliveList");
    popup = ui->FindPopup<ChapterPlayerInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->UserList(), (std::vector<std::string>{"Ari"}));
    EXPECT_EQ(popup->_stage->GetText(), "3Page");
}

// ---- watch mode ----------------------------------------------------------------------------------------------

TEST_F(MultiModeChapterTest, WatchModeShowsTheGamesOwnMapAndClearTypeSendsNothingAndClosesAtTheEndTime) {
    auto game = Race(Define::ChapterClearType::GAME_OVER, 5);
    // Stage 6 is one of the random blocks, so the slot checks below see a block that is also the
    // current stage.
    game->InGameInfo->ChapterInfo->CurrentStageID = 6;
    // Without any run, everything on show has to come from the game passed to SetupView.
    data->InGameInfo.reset();
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Settle());
    // Counted after traffic has settled and before SetupView, so the comparison below covers
    // everything that watching sends.
    const std::size_t requests = server.Requests().size();
    map->SetupView(*game);
    Run(2);
    EXPECT_TRUE(map->IsView());
    EXPECT_EQ(data->LobbyState, Define::LobbyState::MultiModeChapter);
    EXPECT_EQ(map->Stages().size(), 20u) << "the game's own map, without a run";
    ASSERT_EQ(map->_multiModeCRT.size(), 6u);
    MultiModeCRT* own = map->_multiModeCRT[0];
    EXPECT_TRUE(Shown(own, "On/My"));
    EXPECT_TRUE(Shown(own, "On/Dead")) << "the recorded game over";
    EXPECT_TRUE(map->Marker("Tester")->IsRetire()) << "the recorded game over";
    EXPECT_TRUE(map->Marker("Cy")->IsClear());
    // The current random block of the shown game: a question look, but no button and no count without a run.
    MultiModeStageItem* block = map->SlotOfStage(6);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->IsQuestion());
    EXPECT_FALSE(Shown(block, "Slot/Reroll"));
    EXPECT_FALSE(Shown(block, "Slot/Reroll/Count"));
    for (std::size_t k = 4; k < 6; ++k) {
        EXPECT_FALSE(map->_multiModeCRT[k]->Owner()->ActiveSelf()) << "no player for tile " << k;
    }
    EXPECT_EQ(server.Requests().size(), requests) << "watching sends nothing";
    // The game ends 5 s after it was set up and the map must close by itself; at 60 frames a
    // second the 480 frames allowed are 8 s.
    ASSERT_TRUE(testsupport::RunUntil([&] { return ui->Find<MultiModeChapter>() == nullptr; }, 8 * 60));
}

// ---- scrolling -----------------------------------------------------------------------------------------------

struct ScrollCase {
    const char* name;
    int stages;
    int current;
    int slots; // content x in slot widths, leftwards
};

class ChapterScroll : public MultiModeChapterTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ChapterScroll, PutsTheCurrentStageInView) {
    const ScrollCase& c = GetParam();
    PlayRace(30);
    // Only the run's chapter is replaced and the game keeps its 20 stages, so the scroll must
    // follow the run's own stage count.
    data->InGameInfo->ChapterInfo = RaceChapter(c.stages);
    data->InGameInfo->ChapterInfo->CurrentStageID = c.current;
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->Setup(false);
    // The width of one slot is worked out from the content, so the expected offsets hold whatever
    // size the layout gives it.
    const float w = map->_content->GetRect().width / static_cast<float>(c.stages);
    ASSERT_GT(w, 0.0f);
    EXPECT_FLOAT_EQ(map->_content->AnchoredPosition().x, -w * static_cast<float>(c.slots));
}

// Offsets count the slots pushed out on the left. On stage 10 eight are gone and the ninth comes
// first; on stage 13 twelve are gone, which leaves the last 8 of 20. With 6 stages, 6 - 8 would be
// negative, so the offset stays 0.
const ScrollCase kScrolls[] = {
    {"FirstStageStaysAtTheStart", 20, 1, 0}, {"SecondStageStaysAtTheStart", 20, 2, 0},
    {"TenthShowsTheNinthFirst", 20, 10, 8},  {"ThirteenthShowsTheLastEight", 20, 13, 12},
    {"SixStagesNeverMoveRight", 6, 4, 0},
};
INSTANTIATE_TEST_SUITE_P(RaceMapScroll, ChapterScroll, testing::ValuesIn(kScrolls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiModeChapterTest, TheBossAlertHidesOnceTheListIsScrolledPastNineTenths) {
    PlayRace(30);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    map->Setup(false);
    Run(2);
    // The last step returns from 0.95 to exactly 0.9: the alert must come back after being hidden,
    // and the limit itself still shows it.
    for (auto [at, shown] : {std::pair{0.5f, true}, std::pair{0.95f, false}, std::pair{0.9f, true}}) {
        map->_rect->SetHorizontalNormalizedPosition(at);
        Run(1);
        EXPECT_EQ(map->_bossThumbnail->Owner()->ActiveSelf(), shown) << at;
    }
}

// ---- markers -------------------------------------------------------------------------------------------------

TEST_F(MultiModeChapterTest, AnOwnRetiredMarkerHasAGreyFaceAndBubbleAndRetireGreysOnlyTheFace) {
    PlayRace(30);
    MultiModeChapter* map = Open();
    ASSERT_NE(map, nullptr);
    // Works on one marker directly and runs no frames, so no refresh steps in to change the look
    // being checked.
    MultiModePlayerThumbnail* marker = map->_thumbnails[0];
    marker->Owner()->SetActive(true);
    marker->Setup("Tester", "Character1_Default", true, true, false);
    EXPECT_TRUE(marker->_my->ActiveSelf());
    EXPECT_FALSE(marker->_other->ActiveSelf());
    EXPECT_TRUE(Grey(marker->_myThumbnail));
    EXPECT_TRUE(Grey(marker->_myBubble));
    EXPECT_TRUE(marker->_myRetire->ActiveSelf());
    EXPECT_EQ(marker->_myThumbnail->GetSprite().Name, "C_Character1_Default_Face");
    // The same marker is now set up as an opponent that is still racing, so the retired look of
    // the first Setup must not carry over to the other face.
    marker->Setup("Ari", "Character1_Default", false, false, false);
    EXPECT_FALSE(Grey(marker->_otherThumbnail));
    marker->Retire(false);
    EXPECT_TRUE(Grey(marker->_otherThumbnail));
    EXPECT_FALSE(Grey(marker->_otherBubble)) << "the bubble keeps its material";
    EXPECT_TRUE(marker->_otherRetire->ActiveSelf());
}

} // namespace
