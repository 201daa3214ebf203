/*
 * Draws opponent and own tiles of the multiplayer waiting room and checks what they show and which
 * character views they hold. Setup() picks the entry of a racer's history that is pending at the
 * given race second, and that entry decides the stage text and the marks. The play and battle
 * views load over later frames, so the tests run frames until they arrive before they look. Much
 * of the second half is about the time in between: a redraw, an Init() or a hidden tile must leave
 * no stale or double view behind.
 */
#include "game/multi/MultiModeRoomTestWorld.h"

#include "data/Table.h"
#include "data/tables/TableCharacterSkinData.h"
#include "state/records/UserInfo.h"
#include "ui/StringHelper.h"

#include "engine/Object.h"
#include "engine/assets/AssetCatalog.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The tiles of a waiting room that was pushed without its matching, with the asset catalog over the client's
// assets so that the character views load.
class MultiModeCRTTest : public multitest::RoomTest {
protected:
    void SetUp() override {
        multitest::RoomTest::SetUp();
        // Built before the room is pushed, so that the catalog is in place when a tile first asks
        // for a view. The assets are read from the source tree, while the cache goes to the test's
        // temporary folder.
        catalog.emplace();
        catalog->SetAssetRoot(std::filesystem::path(QORVEL_SOURCE_DIR) / "assets");
        catalog->SetCacheFolder(temp.Path() / "cache");
        room = ui->Push<MultiModeWaitingRoom>();
        ASSERT_NE(room, nullptr);
        Run(2);
        // Index 1 is drawn as an opponent in most tests. The test of the own tile takes index 0.
        tile = room->_multiModeCRT.at(1);
    }
    // The order matters: a few frames run first so that work still under way can finish, then the
    // base fixture goes, and the catalog last, so it outlives whatever was loading from it.
    void TearDown() override {
        Run(5);
        multitest::RoomTest::TearDown();
        catalog.reset();
    }

    // A racer whose stages 2, 3 and 4 end at the seconds 100, 250 and 400. The last entry is a
    // game over, so a race second after 250 shows the end of the run.
    static Qorvel::MultiplayUser Racer(const char* name, const char* skin) {
        Qorvel::MultiplayUser user;
        user.Nickname = name;
        user.CharacterSkinId = skin;
        user.PlayTime = 450;
        user.PlayHistories = {{100, 2, Define::HistoryStateType::StageClear},
                              {250, 3, Define::HistoryStateType::StageClear},
                              {400, 4, Define::HistoryStateType::GameOver}};
        return user;
    }
    // A path that is not found gives an empty list, the same as a parent without children.
    std::vector<std::string> ViewsUnder(const char* path) const {
        std::vector<std::string> names;
        const engine::SceneObject* parent = tile->Owner()->Find(path);
        for (int i = 0; parent && i < parent->ChildCount(); ++i) {
            names.push_back(parent->Child(i)->Name());
        }
        return names;
    }

    // The views under the play and battle parents, in that order.
    std::vector<engine::Ref<engine::SceneObject>> HeldViews() const {
        // A Ref does not keep its object alive: it turns false once the object is destroyed. That
        // lets a test hold the views of one drawing and ask later whether they are gone.
        std::vector<engine::Ref<engine::SceneObject>> views;
        for (const char* path : {"On/Play", "On/Battle"}) {
            const engine::SceneObject* parent = tile->Owner()->Find(path);
            for (int i = 0; parent && i < parent->ChildCount(); ++i) {
                views.emplace_back(parent->Child(i));
            }
        }
        return views;
    }
    bool OneViewEach() const { return ViewsUnder("On/Play").size() == 1 && ViewsUnder("On/Battle").size() == 1; }

    // An optional, so that SetUp and TearDown choose when the catalog comes and goes, not the
    // fixture's constructor and destructor.
    std::optional<engine::AssetCatalog> catalog;
    MultiModeWaitingRoom* room = nullptr;
    MultiModeCRT* tile = nullptr;
};

struct HistoryCase {
    const char* name;
    long playTime;
    int stage;
    bool retired;
    bool dead;
    bool battle;
};
// GoogleTest finds this by its name and prints the case's name in a failure, not the raw bytes of
// the struct.
void PrintTo(const HistoryCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiModeCRTHistoryTest : public MultiModeCRTTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(MultiModeCRTHistoryTest, TheTileShowsThePendingEntryAtTheRaceSecond) {
    const HistoryCase& c = GetParam();
    tile->Setup(Racer("Ari", "스킨_1_02"), 0, c.playTime);
    ASSERT_TRUE(tile->CurrentHistory().has_value());
    EXPECT_EQ(tile->CurrentHistory()->Stage, c.stage);
    EXPECT_TRUE(tile->IsOn()) << "on at once on the race map";
    EXPECT_EQ(TextAt(tile, "On/NickName"), "Ari");
    EXPECT_EQ(TextAt(tile, "On/Stage"), StringHelper::GetStringFormat("인게임_챕터맵_스테이지", c.stage));
    EXPECT_EQ(Shown(tile, "On/Retired"), c.retired);
    EXPECT_EQ(Shown(tile, "On/Dead"), c.dead);
    EXPECT_EQ(Shown(tile, "On/Battle"), c.battle);
    EXPECT_FALSE(Shown(tile, "On/Character"));
    EXPECT_FALSE(Shown(tile, "On/Clear"));
}

// Traced through Racer(): second 50 lies before 100, which gives stage 2, a stage clear shown as a
// battle. Second 300 lies between 250 and 400, which gives stage 4 and its game over. Second 500
// is past each entry, so the last one stays.
INSTANTIATE_TEST_SUITE_P(Histories, MultiModeCRTHistoryTest,
                         ::testing::Values(HistoryCase{"At50", 50, 2, false, false, true},
                                           HistoryCase{"At300", 300, 4, true, true, false},
                                           HistoryCase{"At500PastTheLastEntry", 500, 4, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiModeCRTTest, AChapterClearEntryShowsTheClearMarkAndPicture) {
    Qorvel::MultiplayUser user = Racer("Bo", "스킨_2_01");
    // Only the last entry changes, and second 300 is where that entry is the pending one.
    user.PlayHistories.back().StateType = Define::HistoryStateType::ChapterClear;
    tile->Setup(user, 0, 300);
    EXPECT_TRUE(Shown(tile, "On/Clear"));
    EXPECT_TRUE(Shown(tile, "On/Character"));
    EXPECT_FALSE(Shown(tile, "On/Retired"));
}

TEST_F(MultiModeCRTTest, AnEmptyHistoryShowsThePlayViewAndNoStage) {
    Qorvel::MultiplayUser user = Racer("Cy", "스킨_1_01");
    user.PlayHistories.clear();
    tile->Setup(user, 0, 300);
    EXPECT_FALSE(tile->CurrentHistory().has_value());
    EXPECT_TRUE(Shown(tile, "On/Play"));
    EXPECT_FALSE(Shown(tile, "On/Stage"));
}

// The badge array counts from 0, so rank 2 lights index 1. The ranks run on one and the same tile,
// which also shows that the badge of the rank before goes dark; ranks 4 and 6 light none.
TEST_F(MultiModeCRTTest, RankBadgesShowForTheFirstThreeOnly) {
    for (int rank : {1, 2, 3, 4, 6}) {
        SCOPED_TRACE(rank);
        tile->RefreshRank(rank);
        EXPECT_EQ(tile->_goRanking->ActiveSelf(), rank < 4);
        for (int badge = 1; badge <= 3; ++badge) {
            EXPECT_EQ(tile->_goRankingArr[static_cast<std::size_t>(badge - 1)]->ActiveSelf(), badge == rank);
        }
    }
}

TEST_F(MultiModeCRTTest, TheOwnTileShowsTheOwnMarkAndThePictureOfItsEnd) {
    struct Case {
        Define::ChapterClearType type;
        bool character, dead, play;
    };
    // The three ends are drawn on the same tile one after another, so each drawing must also take
    // away the picture of the one before it.
    for (const Case& c : {Case{Define::ChapterClearType::NONE, false, false, true},
                          Case{Define::ChapterClearType::CHAPTER_CLEAR, true, false, false},
                          Case{Define::ChapterClearType::GAME_OVER, false, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MultiModeCRT* own = room->_multiModeCRT[0];
        own->SetMyInfo(c.type);
        EXPECT_TRUE(own->IsOn());
        EXPECT_TRUE(Shown(own, "On/My"));
        EXPECT_FALSE(Shown(own, "On/NickName"));
        EXPECT_FALSE(Shown(own, "On/Stage"));
        EXPECT_FALSE(Shown(own, "On/Ranking"));
        EXPECT_EQ(Shown(own, "On/Character"), c.character);
        EXPECT_EQ(Shown(own, "On/Clear"), c.character);
        EXPECT_EQ(Shown(own, "On/Dead"), c.dead);
        EXPECT_EQ(Shown(own, "On/Retired"), c.dead);
        EXPECT_EQ(Shown(own, "On/Play"), c.play);
    }
}

TEST_F(MultiModeCRTTest, AWaitingTileSwitchesOnWithinASecondAfterItsWaitUnlessStopped) {
    engine::Rng rng(11);
    // A second generator with the same seed yields the number the tile will draw from the first
    // one. The test thus knows the random part of the wait without reaching into the tile.
    engine::Rng replay(11);
    const float fraction = replay.Value();
    tile->Setup(Racer("Ari", "스킨_1_02"), 2.5f, 0, &rng);
    EXPECT_FALSE(tile->IsOn());
    int frames = 0;
    // The frame limit ends the loop when the tile does not switch on. The checks on onAt then
    // fail, and the test does not hang.
    while (!tile->IsOn() && frames < 4 * 60) {
        Run(1);
        ++frames;
    }
    const float onAt = static_cast<float>(frames) * testsupport::kFrame;
    EXPECT_GE(onAt, 2.5f + fraction) << "the wait plus the drawn fraction";
    // Two frames of slack for a wait that can only end on a frame. With a drawn fraction of 0.4,
    // for example, the tile has to come on from 2.9 seconds up to two frames later.
    EXPECT_LT(onAt, 2.5f + fraction + 2 * testsupport::kFrame);
    EXPECT_LT(onAt, 3.5f + testsupport::kFrame);
    EXPECT_TRUE(Shown(tile, "On/Waiting"));
    EXPECT_EQ(TextAt(tile, "On/NickName"), "Ari");

    MultiModeCRT* other = room->_multiModeCRT[2];
    other->Setup(Racer("Bo", "스킨_2_01"), 2.5f, 0, &rng);
    Run(60);
    other->StopSetup();
    // Runs well past the longest possible wait of 3.5 seconds, so a tile that was not really
    // stopped would have switched on by now.
    Run(4 * 60);
    EXPECT_FALSE(other->IsOn()) << "stopped before its wait ended";
}

TEST_F(MultiModeCRTTest, TheCharacterViewsOfTheSkinLoadUnderTheirParents) {
    tile->Setup(Racer("Ari", "스킨_1_02"), 0, 50);
    // Waiting for the battle view is enough for both checks, because the play view is loaded
    // before it.
    ASSERT_TRUE(testsupport::RunUntil([&] { return ViewsUnder("On/Battle").size() == 1; }, 120));
    EXPECT_EQ(ViewsUnder("On/Play"), (std::vector<std::string>{"Play_C_Character1_Skin02"}));
    EXPECT_EQ(ViewsUnder("On/Battle"), (std::vector<std::string>{"Battle_C_Character1_Skin02"}));
}

// The skin table has no such id, yet the tile still gets a character: the default skin of the
// first one.
TEST_F(MultiModeCRTTest, AnUnknownSkinFallsBackToTheFirstSkinRow) {
    tile->Setup(Racer("Ari", "no-such-skin"), 0, 50);
    ASSERT_TRUE(testsupport::RunUntil([&] { return ViewsUnder("On/Battle").size() == 1; }, 120));
    EXPECT_EQ(ViewsUnder("On/Play"), (std::vector<std::string>{"Play_C_Character1_Default"}));
}

TEST_F(MultiModeCRTTest, ALoadStillPendingAtTheNextInitNeverJoinsTheNewTile) {
    tile->Setup(Racer("Ari", "스킨_1_02"), 0, 50);
    // The next racer before the first one's views have arrived.
    tile->Setup(Racer("Bo", "스킨_2_01"), 0, 50);
    // Long enough for the first racer's load to arrive if it were still alive. Its views would
    // then stand next to those of the second racer.
    Run(120);
    EXPECT_EQ(ViewsUnder("On/Play"), (std::vector<std::string>{"Play_C_Character2_Default"}));
    EXPECT_EQ(ViewsUnder("On/Battle"), (std::vector<std::string>{"Battle_C_Character2_Default"}));
}

TEST_F(MultiModeCRTTest, InitDestroysTheLoadedViewsAndSwitchesTheTileOff) {
    tile->Setup(Racer("Ari", "스킨_1_02"), 0, 50);
    ASSERT_TRUE(testsupport::RunUntil([&] { return ViewsUnder("On/Battle").size() == 1; }, 120));
    tile->Init();
    // The views are looked for one frame after Init(), when their destruction has taken effect.
    Run(1);
    EXPECT_TRUE(ViewsUnder("On/Play").empty());
    EXPECT_TRUE(ViewsUnder("On/Battle").empty());
    EXPECT_FALSE(tile->IsOn());
    EXPECT_TRUE(Shown(tile, "Off"));
}

// One drawing of a tile: the own tile (SetMyInfo) or an opponent's at a race second.
struct Draw {
    // When this is set, the nickname and the skin are not used: the own tile takes its skin from
    // the user's data.
    bool own = false;
    const char* nickname = "";
    const char* skin = "";
};
struct RedrawCase {
    const char* name;
    Draw first;
    Draw second;
    // Whether the second drawing must go on using the view objects of the first.
    bool kept;
};
void PrintTo(const RedrawCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiModeCRTRedrawTest : public MultiModeCRTTest, public ::testing::WithParamInterface<RedrawCase> {
protected:
    // The race second counts for an opponent only. The own tile is drawn as still running.
    void DrawTile(const Draw& d, long playTime) {
        if (d.own) {
            tile->SetMyInfo(Define::ChapterClearType::NONE);
        } else {
            tile->Setup(Racer(d.nickname, d.skin), 0, playTime);
        }
    }
    // The resource name that ends the names of both views. The fallback text matches no view, so a
    // missing skin row shows up as a failed comparison and not as a null access.
    std::string ResourceOf(const Draw& d) const {
        const CharacterSkinData* skin = d.own ? data->UserInfo->GetCurrentSkinData()
                                              : Table::Get<TableCharacterSkinData>()->GetCharacterSkinData(d.skin);
        return skin ? skin->Resources : "<no skin>";
    }
};

TEST_P(MultiModeCRTRedrawTest, KeepsItsViewsOnlyForTheSameRacerInTheSameSkin) {
    const RedrawCase& c = GetParam();
    DrawTile(c.first, 50);
    ASSERT_TRUE(testsupport::RunUntil([&] { return OneViewEach(); }, 120));
    const std::vector<engine::Ref<engine::SceneObject>> before = HeldViews();
    ASSERT_EQ(before.size(), 2u);

    DrawTile(c.second, 300);
    if (c.kept) {
        // When the views are kept there is no event to wait for, so the full time is run. A
        // needless reload would have shown itself by then.
        Run(120);
    } else {
        // One view under each parent is not enough here, as the old pair meets that too. The old
        // references must have gone false as well.
        ASSERT_TRUE(testsupport::RunUntil([&] { return OneViewEach() && !before[0] && !before[1]; }, 120));
    }
    const std::vector<engine::Ref<engine::SceneObject>> after = HeldViews();
    ASSERT_EQ(after.size(), 2u) << "one play and one battle view";
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (c.kept) {
            EXPECT_TRUE(before[i] && before[i] == after[i]) << "view " << i << " is the one loaded first";
        } else {
            EXPECT_FALSE(before[i]) << "view " << i << " of the first drawing is destroyed";
        }
    }
    const std::string resource = ResourceOf(c.second);
    EXPECT_EQ(ViewsUnder("On/Play"), (std::vector<std::string>{"Play_C_" + resource}));
    EXPECT_EQ(ViewsUnder("On/Battle"), (std::vector<std::string>{"Battle_C_" + resource}));
    // What the second drawing says is drawn in full, kept views or not.
    EXPECT_TRUE(tile->IsOn());
    EXPECT_EQ(Shown(tile, "On/My"), c.second.own);
    if (!c.second.own) {
        EXPECT_EQ(TextAt(tile, "On/NickName"), c.second.nickname);
        // The second drawing is at second 300, which gives stage 4 and the retired mark. The
        // battle parent is hidden then, although its view is loaded.
        EXPECT_EQ(TextAt(tile, "On/Stage"), StringHelper::GetStringFormat("인게임_챕터맵_스테이지", 4));
        EXPECT_TRUE(Shown(tile, "On/Retired"));
        EXPECT_FALSE(Shown(tile, "On/Battle"));
    } else {
        EXPECT_FALSE(Shown(tile, "On/NickName"));
        EXPECT_TRUE(Shown(tile, "On/Play"));
    }
}

// A change of either the name or the skin must reload, and so must a switch between own tile and
// opponent in both directions. Only a full repeat keeps the views.
INSTANTIATE_TEST_SUITE_P(
    Redraws, MultiModeCRTRedrawTest,
    ::testing::Values(RedrawCase{"SameRacerSameSkin", {false, "Ari", "스킨_1_02"}, {false, "Ari", "스킨_1_02"}, true},
                      RedrawCase{"SameRacerOtherSkin", {false, "Ari", "스킨_1_02"}, {false, "Ari", "스킨_2_01"}, false},
                      RedrawCase{"OtherRacerSameSkin", {false, "Ari", "스킨_1_02"}, {false, "Bo", "스킨_1_02"}, false},
                      RedrawCase{"OwnTileAgain", {true}, {true}, true},
                      RedrawCase{"OpponentThenOwn", {false, "Ari", "스킨_1_01"}, {true}, false},
                      RedrawCase{"OwnThenOpponent", {true}, {false, "Ari", "스킨_1_01"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiModeCRTTest, ARedrawWhileTheViewsAreStillLoadingEndsWithOneOfEach) {
    tile->Setup(Racer("Ari", "스킨_1_02"), 0, 50);
    // Makes sure that the second Setup() really falls into the loading time. If the views were
    // there already, the test would prove nothing about it.
    ASSERT_TRUE(ViewsUnder("On/Battle").empty()) << "the views arrive in later frames";
    tile->Setup(Racer("Ari", "스킨_1_02"), 0, 300);
    std::size_t most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Run(1);
        // The largest count is taken in each frame, because a second copy that is removed again
        // before the end would not show in the final lists.
        most = std::max({most, ViewsUnder("On/Play").size(), ViewsUnder("On/Battle").size()});
    }
    EXPECT_EQ(most, 1u) << "never a second copy";
    EXPECT_EQ(ViewsUnder("On/Play"), (std::vector<std::string>{"Play_C_Character1_Skin02"}));
    EXPECT_EQ(ViewsUnder("On/Battle"), (std::vector<std::string>{"Battle_C_Character1_Skin02"}));
}

TEST_F(MultiModeCRTTest, ALoadCutShortByAHiddenTileRunsAgainAtTheNextDrawing) {
    tile->Setup(Racer("Ari", "스킨_1_02"), 0, 50);
    // Hidden before the battle view's load began: the load routine stops with it.
    tile->Owner()->SetActive(false);
    Run(120);
    tile->Owner()->SetActive(true);
    // The same racer in the same skin as before. The tile must not take the broken-off load for
    // finished views and skip loading.
    tile->Setup(Racer("Ari", "스킨_1_02"), 0, 50);
    ASSERT_TRUE(testsupport::RunUntil([&] { return OneViewEach(); }, 120));
    // More frames after the first success, so that a late duplicate of the cut-off load would
    // still be caught by the lists below.
    Run(60);
    EXPECT_EQ(ViewsUnder("On/Play"), (std::vector<std::string>{"Play_C_Character1_Skin02"}));
    EXPECT_EQ(ViewsUnder("On/Battle"), (std::vector<std::string>{"Battle_C_Character1_Skin02"}));
}

} // namespace
