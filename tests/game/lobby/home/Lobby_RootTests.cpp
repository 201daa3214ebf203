/*
 * Drives the lobby home page from outside: a test fills in the player data and canned server
 * replies, opens the page with OpenHome, advances frames with Run or Settle, then checks the page,
 * the views it pushed and the requests the fake server recorded. Data and replies go in before
 * OpenHome, because opening the page already picks tutorials and sends requests. The base fixture
 * supplies room lookup, taps and tutorial records; the tap, enter, season gate and daily ad
 * fixtures build on it. Taps go through the event system, while a few buttons are called directly.
 */
#include "game/lobby/home/LobbyTestWorld.h"

#include "app/views/MessageBoxToast.h"
#include "game/characters/CharacterMain.h"
#include "game/characters/DictionaryRoot.h"
#include "game/equipment/CraftRoot.h"
#include "game/multi/MultiModeRankingPopup.h"
#include "game/run/SingleModeRewardInfoPopup.h"
#include "game/run/SingleMode_Root.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/equipment/WorkShopReinforce.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/lobby/missions/SpecialMissionPopup.h"
#include "game/tutorials/Tutorials.h"
#include "ui/TimeTracker.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using lobbytest::FakeGameServer;
using nlohmann::ordered_json;
using ::testing::ElementsAre;

class Lobby_RootTest : public lobbytest::LobbyTest {
protected:
    // Searches the page's rooms in order and returns the first match. A missing id records a
    // failure without ending the test and gives nullptr, so a caller that dereferences the result
    // needs an id that exists.
    LobbyRoom* RoomWithId(Lobby_Root* home, int id) {
        for (LobbyRoom* room : home->Rooms()) {
            if (room->_lobbyDataInfoID == id) {
                return room;
            }
        }
        ADD_FAILURE() << "no room " << id;
        return nullptr;
    }
    static engine::Vector2 Centre(const LobbyRoom* room) {
        return room->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    // Press and release land on the same point, then one frame runs, so two taps in a row reach
    // the page in separate frames. The double-tap tests rely on that.
    void TapAt(engine::Vector2 point) {
        events.PointerDown(point);
        events.PointerUp(point);
        Run(1);
    }
    // The room's centre is worked out anew for each tap, so nothing is cached between taps. The id
    // must belong to a room, as Centre dereferences the lookup's result.
    void TapRoom(Lobby_Root* home, int id) { TapAt(Centre(RoomWithId(home, id))); }
    static std::string Label(Lobby_Root* home) { return home->MenuNameText()->GetText(); }
    static bool Locked(const LobbyRoom* room) { return room->_goUnlock->ActiveSelf(); }
    // Reads animator layer index 1, the second layer, where the tests look for the Lobby_Unlock
    // state.
    static std::string UnlockState(const LobbyRoom* room) {
        return room->RoomAnimator()->GetCurrentAnimatorStateInfo(1).Name;
    }
    // Every chain tutorial cleared but the given ones.
    void ClearChainBut(std::initializer_list<std::string> open) {
        // Records are appended, never removed, so call this once on a list that lacks these ids.
        // With {"14", "15"}, nine of the eleven ids are added and those two stay open. An id in
        // the argument that is not in this list has no effect.
        for (const char* id : {"1", "21", "6", "13", "10", "9", "12", "14", "15", "11", "16"}) {
            if (std::find(open.begin(), open.end(), id) == open.end()) {
                data->UserInfo->TutorialList.push_back({id});
            }
        }
    }
};

// ---- entry, requests, mail refresh

TEST_F(Lobby_RootTest, ANewAccountGetsTheFirstTutorialAndTheSeasonCheckNotTheChain) {
    // Two things must hold together here: "1" uncleared so that the first tutorial opens, and "12"
    // cleared with level 11 so that the season check is allowed to send.
    data->isFirstConnect = true;
    SetLevel(11);
    ClearTutorials({"12"}); // the guide is cleared, "1" is not
    race->ProvideSeasonEquipment = false;
    server.Answer("outgame/provide-season-equipment",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.SeasonEquipmentProvide", {}, "Fail"));
    // The page is given level 0 while the player data was set to 11. The season request still goes
    // out, so a given level of 0 does not block the check.
    Lobby_Root* home = OpenHome(0);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(data->isFirstConnect);
    ASSERT_EQ(ui->GetTutorialCount(), 1);
    Tutorial_01* tutorial = ui->FindTutorial<Tutorial_01>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->_startPopup->ChapterId(), SingleModeRewardInfoPopup::FirstChapterId)
        << "set up on the first chapter";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/provide-season-equipment"), 1);
    // The default is 0, so reading 1 proves the season was written to the settings even though the
    // server answered Fail. The key carries the user id, which keeps accounts apart.
    EXPECT_EQ(engine::Settings::Current().GetInt(fmt::format("CURRENT_MULTIPLAY_SEASON_{}", data->UserId()), 0), 1);
}

TEST_F(Lobby_RootTest, AReturningPlayerWithTheFirstTutorialClearedRunsTheChainInstead) {
    data->isFirstConnect = true;
    // With "1" cleared, the first-connect flag alone must not bring the first tutorial back; the
    // chain moves on to "21", and the count of 1 shows that nothing else opened beside it.
    ClearTutorials({"1"});
    SetLevel(1);
    OpenHome(1);
    EXPECT_EQ(ui->FindTutorial<Tutorial_01>(), nullptr);
    EXPECT_NE(ui->FindTutorial<Tutorial_21_Character>(), nullptr);
    EXPECT_EQ(ui->GetTutorialCount(), 1);
}

TEST_F(Lobby_RootTest, OnTopReadsMissionsThenTheAdvertRecords) {
    ClearChainBut({});
    Lobby_Root* home = OpenHome(1);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Settle());
    // ElementsAre fixes both the order and the full set: an extra request, or the advert read
    // coming before the missions, fails here.
    EXPECT_THAT(Paths(), ElementsAre("mission", "ad/callback"));
    EXPECT_TRUE(log.HasInfo("adlistCount : 0"));
    EXPECT_NE(Hud(), nullptr);
    EXPECT_EQ(data->LobbyState, Define::LobbyState::Lobby);
    // The standing character of the current skin.
    EXPECT_EQ(home->CharacterSprite()->GetSprite().Name, "C_Character1_Default_FullSD");
}

TEST_F(Lobby_RootTest, MailIsReadEveryFiveMinutesFromTheLastSetup) {
    ClearChainBut({});
    Lobby_Root* home = OpenHome(1);
    ASSERT_TRUE(Settle());
    // 18000 frames are five minutes at 60 frames a second. This stops 120 frames short of the
    // period, so no mail may have been read yet.
    Run(18000 - 120);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("mail/get"), 0);
    home->Setup(1, false); // re-arms the period
    // By now 17880 + 17940 = 35820 frames have been run since opening, well past one period. The
    // count stays 0 because Setup restarted the timer; the next 60 frames complete 18000 from that
    // Setup.
    Run(18000 - 60);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("mail/get"), 0);
    Run(60);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("mail/get"), 1);
    EXPECT_TRUE(log.HasInfo("refresh mail"));
    // No Setup comes in between, so the second read shows that the timer starts its next period by
    // itself.
    Run(18000);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("mail/get"), 2);
}

// ---- level-up: unlock clips and the tutorial chain

TEST_F(Lobby_RootTest, ALevelUpToThreeUnlocksTheWorkshopRoomAfterItsClip) {
    ClearChainBut({});
    SetLevel(2);
    Lobby_Root* home = OpenHome(2);
    LobbyRoom* workshop = RoomWithId(home, 5);
    LobbyRoom* inventory = RoomWithId(home, 4);
    ASSERT_TRUE(workshop && inventory);
    // Level 2 is the last level before the workshop opens, while the inventory is already open.
    // That gives one room that must play the clip and one that must not.
    EXPECT_TRUE(Locked(workshop));
    EXPECT_FALSE(Locked(inventory));

    SetLevel(3);
    // The second argument marks this set-up as a level-up. The player data is raised first, so
    // that it agrees with the level passed in.
    home->Setup(3, true);
    Run(2);
    EXPECT_EQ(UnlockState(workshop), "Lobby_Unlock");
    EXPECT_NE(UnlockState(inventory), "Lobby_Unlock");
    EXPECT_TRUE(Locked(workshop)) << "the lock goes only when the clip has played";
    // Long enough for the clip to end, after which the lock object is hidden. Room 13 opens at
    // level 6, so it must still be locked at 3.
    Run(70);
    EXPECT_FALSE(Locked(workshop));
    EXPECT_TRUE(Locked(RoomWithId(home, 13)));
}

TEST_F(Lobby_RootTest, TwoContentsReachedAtOnceOpenOneTutorialThenTheNextOnReturn) {
    // Level 7 leaves both open tutorials waiting and level 8 makes both due at once. One level-up
    // may open just the first of them.
    ClearChainBut({"14", "15"});
    SetLevel(7);
    Lobby_Root* home = OpenHome(7);
    ASSERT_EQ(ui->GetTutorialCount(), 0);
    SetLevel(8);
    home->Setup(8, true);
    EXPECT_EQ(ui->GetTutorialCount(), 1);
    TutorialView* first = ui->FindTutorial<Tutorial_14_Workshop_Transcendence>();
    ASSERT_NE(first, nullptr);
    first->OnClickClose();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Requests("outgame/tutorial-clear").at(0).Json["TutorialId"], "14");
    // Without this record "14" would still count as open when the chain is looked at again on
    // return.
    ClearTutorials({"14"}); // what the clear's reply records
    EXPECT_EQ(ui->GetTutorialCount(), 0);

    // Back on the page after a feature page.
    ui->Push<CharacterMain>();
    // Closing the first tutorial opened nothing, so the second has to come from the page regaining
    // the top. Pushing another page and going back causes that, and the 40 frames give the return
    // time to finish.
    Run(2);
    ui->Back();
    Run(40);
    EXPECT_NE(ui->FindTutorial<Tutorial_15_Workshop_Decomposition>(), nullptr);
    EXPECT_EQ(ui->GetTutorialCount(), 1);
}

// ---- taps

struct TapCase {
    // Used as the test's name suffix by the generator below, so it must be unique in the table and
    // made of letters and digits.
    const char* name;
    std::vector<int> taps; // room ids, 0 for empty space, -1 for a room not open yet
    // This flag and the next put a view over the page before the first tap, so that the taps
    // arrive while the page is covered.
    bool underPopup;
    bool underTutorial;
    int selected;         // _selectLobbyInfoID afterwards
    const char* label;    // the single label's text ("" hidden)
    const char* entered;  // the page pushed, or ""
};

class LobbyTapTest : public Lobby_RootTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(LobbyTapTest, FirstTapNamesSecondTapEnters) {
    const TapCase& c = GetParam();
    ClearChainBut({});
    // Level 3 gives the table its kinds of room: 4 and 5 are open, 13 is locked until level 6, and
    // the room with id 0 is not open at any level used here.
    SetLevel(3);
    Lobby_Root* home = OpenHome(3);
    ASSERT_TRUE(Settle());
    if (c.underPopup) {
        ui->PushPopup<SpecialMissionPopup>();
    }
    if (c.underTutorial) {
        ui->PushTutorial<Tutorial_10_Shop>();
    }
    Run(2);
    for (int id : c.taps) {
        // In the table 0 already means empty space, so the room whose own id is 0 is written as -1
        // and translated here.
        if (id == 0) {
            TapAt({5, 5});
        } else if (id < 0) {
            TapRoom(home, 0); // a room not open yet
        } else {
            TapRoom(home, id);
        }
    }
    EXPECT_EQ(home->SelectLobbyInfoID(), c.selected);
    if (std::string(c.label).empty()) {
        EXPECT_FALSE(home->MenuName()->ActiveSelf());
    } else {
        EXPECT_TRUE(home->MenuName()->ActiveSelf());
        EXPECT_EQ(Label(home), c.label);
    }
    const std::string entered = c.entered;
    // Each page's presence is compared with the expected name, so a case with "" requires that
    // neither page was pushed, and a case naming one also rules out the other.
    EXPECT_EQ(ui->Find<EquipmentRoot>() != nullptr, entered == "EquipmentRoot");
    EXPECT_EQ(ui->Find<WorkShopRoot>() != nullptr, entered == "WorkShopRoot");
}

// Entering needs two taps in a row on the same room: {4, 5, 4} ends with 4 merely named, as the
// tap on 5 moved the selection away. Selection and label can part: {13, 13} keeps 13 selected but
// hides the label, and {4, -1} keeps 4 selected while the label shows the text of the unopened
// room.
INSTANTIATE_TEST_SUITE_P(
    Rooms, LobbyTapTest,
    ::testing::Values(TapCase{"FirstTapNamesTheRoom", {4}, false, false, 4, "인벤토리", ""},
                      TapCase{"SecondTapEnters", {4, 4}, false, false, 0, "", "EquipmentRoot"},
                      TapCase{"LockedRoomShowsItsUnlockText", {13}, false, false, 13, "레벨 6에 열립니다.", ""},
                      TapCase{"SecondTapOnALockedRoomIsInert", {13, 13}, false, false, 13, "", ""},
                      TapCase{"AnotherRoomMovesTheSelection", {4, 5, 4}, false, false, 4, "인벤토리", ""},
                      TapCase{"EmptySpaceClears", {4, 0}, false, false, 0, "", ""},
                      TapCase{"RoomNotOpenYetKeepsTheSelection", {4, -1}, false, false, 4, "오픈 예정", ""},
                      TapCase{"IgnoredUnderAPopup", {4, 4}, true, false, 0, "", ""},
                      TapCase{"IgnoredUnderATutorial", {4, 4}, false, true, 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lobby_RootTest, TheLabelSitsAtTheRoomsNamePivot) {
    ClearChainBut({});
    SetLevel(3);
    Lobby_Root* home = OpenHome(3);
    TapRoom(home, 5);
    LobbyRoom* room = RoomWithId(home, 5);
    const engine::Vector3 pivot = room->_MenuNamePivot->GetComponent<engine::Transform>()->Position();
    // The local position is the pivot's offset from the screen centre (960, 540) divided by 72. A
    // pivot at x = 1320 would give (1320 - 960) / 72 = 5.
    const engine::Vector3 local = home->MenuName()->GetComponent<engine::Transform>()->LocalPosition();
    // 1920 x 1080, the page's rectangle the whole screen.
    EXPECT_NEAR(local.x, (pivot.x - 960.0f) / 72.0f, 1e-3f);
    EXPECT_NEAR(local.y, (pivot.y - 540.0f) / 72.0f, 1e-3f);
    // Checked in screen pixels as well, so a wrong parent scale would show even if the local value
    // were right. Half a pixel is allowed here.
    EXPECT_NEAR(home->MenuName()->GetComponent<engine::Transform>()->Position().x, pivot.x, 0.5f);
}

TEST_F(Lobby_RootTest, HelpNamesEveryOpenRoomByThePlayersLevelAndThePressHidesThem) {
    ClearChainBut({});
    SetLevel(4);
    Lobby_Root* home = OpenHome(4);
    home->OnClickHelp();
    const LobbyRoom* dictionary = RoomWithId(home, 9);
    const LobbyRoom* craft = RoomWithId(home, 13);
    // roomNumber counts from 1 and the label lists from 0, hence the - 1; index 9 below is room 10
    // for the same reason.
    EXPECT_TRUE(home->MenuNames()[dictionary->roomNumber - 1]->ActiveSelf());
    EXPECT_EQ(home->MenuNameTexts()[dictionary->roomNumber - 1]->GetText(), "도감");
    EXPECT_EQ(home->MenuNameTexts()[craft->roomNumber - 1]->GetText(), "레벨 6에 열립니다.");
    EXPECT_FALSE(home->MenuNames()[9]->ActiveSelf()) << "room 10 is not open yet";
    // The labels must go on the press itself, so the checks run before the release. The release
    // afterwards ends the press.
    events.PointerDown({5, 5});
    Run(1);
    EXPECT_FALSE(home->clickHelp);
    EXPECT_FALSE(home->MenuNames()[dictionary->roomNumber - 1]->ActiveSelf());
    events.PointerUp({5, 5});
    Run(1);
}

// ---- buttons and back

TEST_F(Lobby_RootTest, PlayWithoutEquipmentShowsTheToastWithItOpensTheModePopup) {
    ClearChainBut({});
    Lobby_Root* home = OpenHome(1);
    home->OnClickPlay();
    EXPECT_NE(ui->FindOverlay<MessageBoxToast>(), nullptr);
    EXPECT_EQ(ui->FindPopup<LobbySelectGameModepopup>(), nullptr);
    // A non-zero entry in a slot counts as equipment worn, and 0 as an empty slot. The test adds
    // no piece to the equipment list itself.
    data->UserInfo->UserEquipmentSlotList[0] = 5;
    home->OnClickPlay();
    LobbySelectGameModepopup* modes = ui->FindPopup<LobbySelectGameModepopup>();
    ASSERT_NE(modes, nullptr);
    Run(5);
    EXPECT_FALSE(modes->_goMultimodeBtn->ActiveSelf()) << "set up for a player below the multiplayer level";
}

TEST_F(Lobby_RootTest, BackAsksToQuitAndNeverPopsThePage) {
    ClearChainBut({});
    Lobby_Root* home = OpenHome(1);
    ASSERT_TRUE(Settle()); // nothing is answered once the client quits
    // Back returns false and the page stays on the stack; the request to leave turns into one
    // confirm box instead.
    EXPECT_FALSE(ui->Back()) << "the page refuses the back action";
    Run(2);
    EXPECT_EQ(ui->Find<Lobby_Root>(), home);
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(ui->FindAllPopup<MessageBoxConfirm>().size(), 1u);
    EXPECT_TRUE(box->CancelShown());
    EXPECT_EQ(box->textMessage->GetText(), "게임을 종료하시겠습니까?");
    EXPECT_FALSE(eng.QuitRequested());
    // Quitting is requested by the OK button and not by opening the box, which the check just
    // before this establishes.
    box->Click_OK();
    EXPECT_TRUE(eng.QuitRequested());
}

TEST_F(Lobby_RootTest, AShopButtonAndMarksFollowTheLevelOfTheSetup) {
    ClearChainBut({});
    Lobby_Root* home = OpenHome(1);
    EXPECT_FALSE(home->ShopButton()->ActiveSelf());
    EXPECT_FALSE(home->SpotMissionButton()->ActiveSelf());
    // The level in the player data is left alone, so the shop button appearing shows that it
    // follows the level handed to Setup.
    home->Setup(7, false);
    EXPECT_TRUE(home->ShopButton()->ActiveSelf());
}

// ---- season check

TEST_F(Lobby_RootTest, TheSeasonPieceIsAskedForOncePerSeason) {
    ClearChainBut({});
    SetLevel(11);
    // An unset flag, level 11 and a cleared "12" together let the check send. The reply carries
    // the new piece and a slot list with 900 in the fifth slot.
    race->ProvideSeasonEquipment = false;
    server.Answer("outgame/provide-season-equipment",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.SeasonEquipmentProvide",
                                           {{"EquipmentInfo", {{"Seq", 900}, {"EquipmentId", "EQ_S_1"}}},
                                            {"EquipmentSlot", {0, 0, 0, 0, 900}}}));
    Lobby_Root* home = OpenHome(11);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/provide-season-equipment"), 1);
    EXPECT_TRUE(race->ProvideSeasonEquipment);
    // Both ways into the check are tried again. The count must stay at 1, and no equipment/set may
    // follow, since the reply already delivered the slots.
    home->Setup(11, false);
    home->CheckMultiplaySeason();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/provide-season-equipment"), 1);
    EXPECT_EQ(server.Count("equipment/set"), 0);
}

TEST_F(Lobby_RootTest, BetweenSeasonsTheOldSeasonsPieceIsTakenOff) {
    ClearChainBut({});
    SetLevel(11);
    // The clock must be moved before the page opens, because the season check runs during opening
    // and judges by this time.
    TimeManager::SetUTCStandard(lobbytest::UnixAt("2027-03-03 00:00:00"));
    Qorvel::UserEquipment piece;
    piece.Seq = 900;
    piece.EquipmentId = "EQ_S_1";
    data->UserInfo->UserEquipmentList.push_back(piece);
    // The slot holds the piece's Seq, not its EquipmentId. Slot index 4 is the one the request
    // below has to name.
    data->UserInfo->UserEquipmentSlotList[4] = 900;
    race->MultiplaySeasonId = 2;
    server.Answer("equipment/set", FakeGameServer::Envelope("Qorvel.LocalResponse.EquipmentSet",
                                                            {{"SlotType", 4}, {"Index", 0}}));
    OpenHome(11);
    ASSERT_TRUE(Settle());
    const auto sets = server.Requests("equipment/set");
    // More than one request is tolerated; the first is what gets checked. Index -1 in it means
    // that the slot is emptied.
    ASSERT_GE(sets.size(), 1u);
    EXPECT_EQ(sets[0].Json["SlotType"], 4);
    EXPECT_EQ(sets[0].Json["Index"], -1);
    EXPECT_EQ(server.Count("outgame/provide-season-equipment"), 0);
}

// Each row closes exactly one gate and leaves the other open, so a failure tells which condition
// was ignored.
struct SeasonGateCase {
    const char* name;
    int level;
    bool guideCleared;
};

class SeasonGateTest : public Lobby_RootTest, public ::testing::WithParamInterface<SeasonGateCase> {};

TEST_P(SeasonGateTest, NothingIsSentBelowMultiModeOrWithoutTheGuide) {
    const SeasonGateCase& c = GetParam();
    // The chain without "12", written out so that the guide is cleared by the row's flag alone and
    // no other tutorial is left open.
    for (const char* id : {"1", "21", "6", "13", "10", "9", "14", "15", "11", "16"}) {
        data->UserInfo->TutorialList.push_back({id});
    }
    if (c.guideCleared) {
        ClearTutorials({"12"});
    }
    SetLevel(c.level);
    race->ProvideSeasonEquipment = false;
    Lobby_Root* home = OpenHome(c.level);
    // Opening the page runs the check once already; calling it again makes the zero counts cover
    // both paths.
    home->CheckMultiplaySeason();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/provide-season-equipment"), 0);
    EXPECT_EQ(server.Count("equipment/set"), 0);
}

// Level 10 is the highest that is refused, as the tests above send at 11. Level 12 passes the
// level gate, leaving the uncleared guide as the one reason to stay silent.
INSTANTIATE_TEST_SUITE_P(Gates, SeasonGateTest,
                         ::testing::Values(SeasonGateCase{"BelowMultiMode", 10, true},
                                           SeasonGateCase{"GuideNotCleared", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- daily ad

class DailyAdTest : public Lobby_RootTest {
protected:
    void SetUp() override {
        Lobby_RootTest::SetUp();
        ClearChainBut({});
        SetLevel(3);
        // No advert plays. The id is noted and the callback kept, so the test decides when the
        // reward arrives and with what reply. An advert started from the lobby must report that it
        // is not in a run.
        LobbyLinks::ShowAd = [this](const Qorvel::AdData& ad, LobbyLinks::AdRewardCallback onReward, bool inRun) {
            shownAds.push_back(ad.Id);
            EXPECT_FALSE(inRun);
            pendingReward = std::move(onReward);
        };
        // Counts the popup instead of showing it and keeps its close action, since the page
        // redraws the next step only when that action runs.
        LobbyLinks::ShowReward = [this](const Qorvel::ItemResult&, std::function<void()> onClose) {
            ++rewardPopups;
            closeReward = std::move(onClose);
        };
    }
    // A count of 1 marks that step as watched and 0 as still to watch. Call it before OpenHome,
    // which is when the page asks for the records.
    void AnswerAds(int first, int second) {
        server.Answer("ad/callback",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.GetAdList",
                                               {{"AdList", {{{"AdId", "AD_DAILY_01"}, {"Count", first}},
                                                            {{"AdId", "AD_DAILY_02"}, {"Count", second}}}}}));
    }
    // Room 14 follows the same two-tap rule as the others: the first tap selects it, the second
    // starts the advert.
    void EnterDailyAd(Lobby_Root* home) {
        TapRoom(home, 14);
        TapRoom(home, 14);
    }

    std::vector<std::string> shownAds;
    // Empty until the page asks for an advert or a reward popup, so tests assert that it is set
    // before calling it; calling an empty std::function throws.
    LobbyLinks::AdRewardCallback pendingReward;
    std::function<void()> closeReward;
    int rewardPopups = 0;
};

TEST_F(DailyAdTest, BothUsedShowsTheDoneObjectAndTheCountdownASecondLater) {
    AnswerAds(1, 1);
    Lobby_Root* home = OpenHome(3);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(home->DailyRewardObj()->ActiveSelf());
    EXPECT_TRUE(home->DailyRewardEndObj()->ActiveSelf());
    EXPECT_FALSE(home->AdEndAlert()->ActiveSelf());
    // 62 frames are just over one second at 60 a second. The countdown is hidden right after
    // opening and appears with the tracker's first tick.
    Run(62);
    EXPECT_TRUE(home->AdEndAlert()->ActiveSelf());
    EXPECT_EQ(TimeManager::ToUTCTime(home->DailyTracker()->GetTargetTimeUtc()), lobbytest::UnixAt("2026-12-27 00:00:00"));
    EnterDailyAd(home);
    // With both steps used, the second tap ends in a toast. Unlike a room that opens its page and
    // resets the selection to 0, this leaves 14 selected.
    EXPECT_TRUE(shownAds.empty());
    EXPECT_NE(ui->FindOverlay<MessageBoxToast>(), nullptr);
    EXPECT_EQ(home->SelectLobbyInfoID(), 14) << "the selection stays after the toast";
}

TEST_F(DailyAdTest, AWatchedAdShowsItsRewardAndTheCloseRedrawsTheNextStep) {
    AnswerAds(0, 0);
    Lobby_Root* home = OpenHome(3);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(home->DailyRewardObj()->ActiveSelf());
    EXPECT_EQ(home->AdData().Id, "AD_DAILY_01");
    EnterDailyAd(home);
    ASSERT_THAT(shownAds, ElementsAre("AD_DAILY_01"));
    ASSERT_TRUE(pendingReward);
    EXPECT_TRUE(log.HasInfo("showAd :AD_DAILY_01"));

    // The new counts are stored before the reward callback runs, as the page picks its next step
    // from them: 1 for the first advert and 0 for the second lead to AD_DAILY_02.
    data->RefreshAdList({{0, "AD_DAILY_01", 1}, {0, "AD_DAILY_02", 0}});
    Qorvel::LocalResponse::AdReward reply;
    reply.AdId = "AD_DAILY_01";
    pendingReward(reply);
    EXPECT_EQ(rewardPopups, 1);
    ASSERT_TRUE(closeReward);
    closeReward();
    EXPECT_EQ(home->AdData().Id, "AD_DAILY_02");
    EXPECT_TRUE(home->DailyRewardObj()->ActiveSelf());
}

TEST_F(DailyAdTest, ARefusedRewardOpensNoPopupAndOnlyRedraws) {
    AnswerAds(0, 0);
    Lobby_Root* home = OpenHome(3);
    ASSERT_TRUE(Settle());
    EnterDailyAd(home);
    ASSERT_TRUE(pendingReward);
    // Both steps are marked used, so the redraw has a visible result. It must come straight from
    // the refused reply, as there is no popup whose closing could trigger it.
    data->RefreshAdList({{0, "AD_DAILY_01", 1}, {0, "AD_DAILY_02", 1}});
    Qorvel::LocalResponse::AdReward reply;
    reply.ResultCode = Qorvel::ProtocolEnum::ResultCode::Fail;
    pendingReward(reply);
    EXPECT_EQ(rewardPopups, 0);
    EXPECT_TRUE(home->DailyRewardEndObj()->ActiveSelf());
}

TEST_F(DailyAdTest, AStepWithoutAWatchRecordCountsAsUnwatched) {
    server.Answer("ad/callback", FakeGameServer::Envelope("Qorvel.LocalResponse.GetAdList",
                                                          {{"AdList", {{{"AdId", "AD_DAILY_01"}, {"Count", 1}}}}}));
    Lobby_Root* home = OpenHome(3);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(home->DailyRewardObj()->ActiveSelf());
    // The reply has no entry for the second advert. A missing record is read as a count of 0, so
    // this step is offered next instead of the day being taken as done.
    EXPECT_EQ(home->AdData().Id, "AD_DAILY_02");
    EXPECT_EQ(home->DailyRewardIcon()->GetSprite().Name, "icon_cash");
}

} // namespace

namespace {

// The lobby entry reads who is playing from the page: the nickname and the level Setup is given.
TEST_F(Lobby_RootTest, ShowsTheNicknameAndTheGivenLevelAtEverySize) {
    ClearChainBut({});
    data->UserInfo->NickName = "플레이어 1001";
    data->UserInfo->Exp = 9999; // the page shows the level it is given, not the one of the exp
    data->isFirstConnect = true;
    race->ProvideSeasonEquipment = true;
    Lobby_Root* home = OpenHome(4);
    ASSERT_TRUE(home->TextNickName() && home->TextUserLevel());
    EXPECT_EQ(home->userLevel, 4);
    EXPECT_EQ(home->TextNickName()->GetText(), "플레이어 1001");
    EXPECT_EQ(home->TextUserLevel()->GetText(), "4");
    EXPECT_FALSE(data->isFirstConnect);
    // The sizes cover 16:9 twice and one wider screen. Both texts must have a width and lie fully
    // inside, so left and bottom edges are at least 0 and right and top edges stay within the
    // screen.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        for (const engine::Text* text : {home->TextNickName(), home->TextUserLevel()}) {
            const engine::Rect rect = text->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_GT(rect.width, 0) << width;
            EXPECT_GE(rect.x, 0) << width;
            EXPECT_LE(rect.x + rect.width, width) << width;
            EXPECT_GE(rect.y, 0) << width;
            EXPECT_LE(rect.y + rect.height, height) << width;
        }
    }
    // The name is changed behind the page's back; the following Setup has to read it again along
    // with the new level.
    data->UserInfo->NickName = "Later";
    home->Setup(5, true);
    EXPECT_EQ(home->TextNickName()->GetText(), "Later");
    EXPECT_EQ(home->TextUserLevel()->GetText(), "5");
}

} // namespace

namespace {

struct EnterCase {
    const char* name;
    int id;
    // Run after the second tap has settled. An empty function is allowed and skips this check.
    std::function<bool(UIManager&)> opened;
    const char* request; // a request sent instead, or ""
};

class LobbyEnterTest : public Lobby_RootTest, public ::testing::WithParamInterface<EnterCase> {
protected:
    void SetUp() override {
        Lobby_RootTest::SetUp();
        // Loaded after the base set-up and before any page opens, so that the pages entered below
        // find their files.
        PreloadFile("SingleMode_Chapter_Title"); // the chapter selection's cards
        PreloadFile("Character_Thumbnail");      // the character page's strips
    }
};

// The page of class T is on top of the page stack and has put the lobby in its state.
template <class T> bool OnTopIn(UIManager& ui, Define::LobbyState state) {
    T* page = ui.Find<T>();
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // The null test comes first so that a page that was never pushed gives false rather than a
    // crash. Being found is not enough: it must be the top page and active, with the lobby state
    // changed to match.
    return page && ui.GetTop_StackNormal() == page && page->Owner()->ActiveInHierarchy() && data &&
           data->LobbyState == state;
}

TEST_P(LobbyEnterTest, TheSecondTapOpensTheRoomsFeature) {
    const EnterCase& c = GetParam();
    ClearChainBut({});
    SetLevel(11);
    // Level 11 reaches the season check, so the piece is marked as already given to keep that
    // request out of these cases.
    race->ProvideSeasonEquipment = true;
    // An empty ranking list is still a valid reply, enough for the ranking popup to open.
    server.Answer("Multi/multiplay-ranking", FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplayRanking",
                                                                      {{"TopRankings", ordered_json::array()}}));
    Lobby_Root* home = OpenHome(11);
    ASSERT_TRUE(Settle());
    TapRoom(home, c.id);
    TapRoom(home, c.id);
    ASSERT_TRUE(Settle());
    if (c.opened) {
        EXPECT_TRUE(c.opened(*ui));
    }
    if (std::string(c.request).empty()) {
        // Rows without a request are checked against the ranking request alone; other requests
        // that a page sends on opening are not judged here.
        EXPECT_EQ(server.Count("Multi/multiplay-ranking"), 0);
    } else {
        EXPECT_EQ(server.Count(c.request), 1);
    }
    // Holds for the ranking popup too: whichever way a room is entered, its selection is cleared.
    EXPECT_EQ(home->SelectLobbyInfoID(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, LobbyEnterTest,
    ::testing::Values(
        EnterCase{"Inventory", 4, [](UIManager& ui) { return ui.Find<EquipmentRoot>() != nullptr; }, ""},
        // The workshop opens on its reinforce tab; the character page draws nothing of its set-up yet.
        EnterCase{"WorkShop", 5,
                  [](UIManager& ui) {
                      const WorkShopRoot* page = ui.Find<WorkShopRoot>();
                      // OnTopIn stands first because it fails on a missing page, and && then stops
                      // before the pointer is used.
                      return OnTopIn<WorkShopRoot>(ui, Define::LobbyState::WorkShop) &&
                             page->leftTab() == WorkShopRoot::LeftTabState::Reinforce &&
                             page->_reinforce->Owner()->ActiveInHierarchy();
                  },
                  ""},
        EnterCase{"Dictionary", 9, [](UIManager& ui) { return ui.Find<DictionaryRoot>() != nullptr; }, ""},
        // The character page opens on the character in use, its strip filled (three characters, two empty slots).
        EnterCase{"Character", 10,
                  [](UIManager& ui) {
                      const CharacterMain* page = ui.Find<CharacterMain>();
                      return OnTopIn<CharacterMain>(ui, Define::LobbyState::Character) &&
                             page->SelectCharacterId() == 1 && page->Thumbnails().size() == 3 &&
                             page->_thumbnailContent->ChildCount() == 5;
                  },
                  ""},
        EnterCase{"SinglePlay", 11, [](UIManager& ui) { return ui.Find<SingleMode_Root>() != nullptr; }, ""},
        EnterCase{"RankingAsksTheServer", 12, [](UIManager& ui) { return ui.FindPopup<MultiModeRankingPopup>() != nullptr; },
                  "Multi/multiplay-ranking"},
        EnterCase{"Craft", 13, [](UIManager& ui) { return ui.Find<CraftRoot>() != nullptr; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
