// The play-mode popup: the localized titles, the multiplayer side by level and season on the server clock, the
// two countdowns switching it between a running season and the gap before the next, and the two buttons.

#include "game/run/RunStartTestWorld.h"

#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/multi/MultiPlayManager.h"

#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "support/TempFolder.h"

#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using runstarttest::FakeGameServer;
using runstarttest::RunStartTest;

// Builds on the run-start fixture and names the popup's two multiplayer states, so that tests can
// open it at a chosen time and level and then ask which state it is in.
class SelectGameModeTest : public RunStartTest {
protected:
    // The popup pushed with its set-up running on the popup itself; `at` is the server clock.
    LobbySelectGameModepopup* Open(const char* at, int level) {
        // The clock and the level are set before the set-up starts, because it picks the
        // multiplayer state from them.
        TimeManager::SetUTCStandard(lobbytest::UnixAt(at));
        SetLevel(level);
        LobbySelectGameModepopup* popup = ui->PushPopup<LobbySelectGameModepopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            // The routine belongs to the popup and not to the test, so it ends with the popup. The
            // five frames after it let the set-up go past loading the title atlas.
            popup->StartRoutine(popup->Setup());
        }
        Run(5);
        return popup;
    }
    // This and Running below each check all three objects, so a half-switched popup satisfies
    // neither.
    static bool Between(const LobbySelectGameModepopup& popup) {
        return popup._goTape->ActiveSelf() && popup._goNextSeason->ActiveSelf() && !popup._goSeason->ActiveSelf();
    }
    static bool Running(const LobbySelectGameModepopup& popup) {
        return !popup._goTape->ActiveSelf() && !popup._goNextSeason->ActiveSelf() && popup._goSeason->ActiveSelf();
    }
    // Joins the localized season sentence, filled with the season number, and a countdown text
    // that the caller has already formatted.
    static std::string RemainText(int season, const char* time) {
        return StringHelper::GetStringFormat("아웃게임_모드선택_시즌종료시간안내", season) + time;
    }
};

TEST_F(SelectGameModeTest, BelowTheMultiModeLevelOnlyTheSingleSideShows) {
    // Level 10 is the last one without multiplayer: the tests at level 11 see the button. The
    // multiplayer title is still loaded here although its side is hidden.
    LobbySelectGameModepopup* popup = Open("2026-12-26 12:00:00", 10);
    EXPECT_FALSE(popup->_goMultimodeBtn->ActiveSelf());
    ASSERT_NE(popup->_localSpriteAtlas, nullptr);
    EXPECT_EQ(popup->_singleTitleImage->GetSprite().Name, "Title_Image_Single");
    EXPECT_EQ(popup->_singleTitleImage->GetSprite().Atlas, "Assets/Bundles/Sprite/Atlas_Localize_KR.spriteatlas");
    EXPECT_EQ(popup->_multiTitleImage->GetSprite().Name, "Title_Image_Multi");
}

TEST_F(SelectGameModeTest, TheEnglishClientLoadsTheEnglishTitles) {
    // Set before the popup opens, because the set-up chooses the atlas by language.
    data->_langType = Define::LangType::EN;
    LobbySelectGameModepopup* popup = Open("2026-12-26 12:00:00", 1);
    EXPECT_EQ(popup->_singleTitleImage->GetSprite().Atlas, "Assets/Bundles/Sprite/Atlas_Localize_EN.spriteatlas");
}

TEST_F(SelectGameModeTest, ARunningSeasonCountsDownInDaysOnTheServerClock) {
    // The device's own clock is days away from this server clock: the text follows the server.
    LobbySelectGameModepopup* popup = Open("2026-12-26 12:00:00", 11);
    EXPECT_TRUE(popup->_goMultimodeBtn->ActiveSelf());
    ASSERT_TRUE(Running(*popup));
    // The season ends at 2027-03-01 00:00. From 26 December 12:00 that is 5.5 days of December, 31
    // of January and 28 of February: 64 days and 12 hours.
    EXPECT_EQ(popup->_textRemainTime->GetText(),
              RemainText(1, StringHelper::GetStringFormat("공용_시간출력_2", 64, 12, 0).c_str()));
}

TEST_F(SelectGameModeTest, ASeasonEndSwitchesAtTheNextSecondToTheNextCountdown) {
    LobbySelectGameModepopup* popup = Open("2027-02-28 23:59:58", 11);
    ASSERT_TRUE(Running(*popup));
    EXPECT_EQ(popup->_textRemainTime->GetText(), RemainText(1, "00:00:02"));
    // 62 frames at 1/60 s are about 1.03 seconds, just enough to pass one tick of the countdown
    // without reaching the next.
    Run(62);
    EXPECT_EQ(popup->_textRemainTime->GetText(), RemainText(1, "00:00:01"));
    EXPECT_TRUE(Running(*popup));
    Run(62);
    ASSERT_TRUE(Between(*popup));
    // The gap runs from 1 March to 8 March 2027, so the new countdown starts at seven days. The
    // season id stays 1 until the next season begins.
    EXPECT_EQ(popup->_textNextRemainTime->GetText(), StringHelper::GetStringFormat("공용_시간출력_2", 7, 0, 0));
    EXPECT_EQ(race->MultiplaySeasonId, 1);
}

TEST_F(SelectGameModeTest, TheNextSeasonStartSwitchesBackWithTheNextId) {
    // One second before season 2 starts, so a single tick has to switch the popup back to a
    // running season.
    LobbySelectGameModepopup* popup = Open("2027-03-07 23:59:59", 11);
    ASSERT_TRUE(Between(*popup));
    EXPECT_EQ(popup->_textNextRemainTime->GetText(), "00:00:01");
    Run(62);
    ASSERT_TRUE(Running(*popup));
    EXPECT_EQ(race->MultiplaySeasonId, 2);
    // Season 2 runs from 8 March to 1 June 2027: 24 days of March, 30 of April and 31 of May make
    // 85.
    EXPECT_EQ(popup->_textRemainTime->GetText(),
              RemainText(2, StringHelper::GetStringFormat("공용_시간출력_2", 85, 0, 0).c_str()));
}

TEST_F(SelectGameModeTest, WithoutANextSeasonTheGapShowsNoCountdown) {
    // Season 2 ended on 1 June, a month before this clock, so the popup is in a gap with no later
    // start to count down to.
    race->MultiplaySeasonId = 2;
    LobbySelectGameModepopup* popup = Open("2027-07-01 00:00:00", 11);
    EXPECT_TRUE(Between(*popup));
    EXPECT_EQ(popup->_textNextRemainTime->GetText(), "");
}

TEST_F(SelectGameModeTest, MultiplayerBetweenSeasonsShowsTheBoxAndSendsNothing) {
    // 4 March lies inside the gap between the seasons, 1 to 8 March.
    LobbySelectGameModepopup* popup = Open("2027-03-04 00:00:00", 11);
    popup->OnClickMultiPlay();
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textMessage->GetText(), Text("OK팝업_시즌초기화_정산시간"));
    // Any request the click had queued would reach the server here, so the zero below is not just
    // a matter of looking too early.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("multi/get-multiplay-season-info"), 0);
}

TEST_F(SelectGameModeTest, MultiplayerInASeasonOpensTheSeasonPageFromTheReply) {
    // Both replies are scripted before the click, because handling the season info sends the
    // request for the season result by itself.
    server.Answer("multi/get-multiplay-season-info",
                  FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonInfo", {{"SeasonId", 1}, {"Grade", 3}}));
    server.Answer("multi/multiplay-season-result", FakeGameServer::Envelope("Qorvel.LocalResponse.MultiplaySeasonResult"));
    LobbySelectGameModepopup* popup = Open("2026-12-26 12:00:00", 11);
    popup->OnClickMultiPlay();
    // Checked straight after the click, before any frame runs, while the request is still on its
    // way.
    EXPECT_GT(util::PendingLockPacketRequests(), 0) << "the season read locks input";
    // Waits for the second request by its count, because an empty queue alone might only mean that
    // the first exchange is over.
    ASSERT_TRUE(Pump([&] { return server.Count("multi/multiplay-season-result") == 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(race->MultiplayRiftGrade, 3);
    EXPECT_EQ(ui->FindPopup<LobbySelectGameModepopup>(), nullptr);
    MultiModeRoot* page = ui->Find<MultiModeRoot>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsFromLobby());

    // A second season reply redraws the open page and asks for no second result.
    ASSERT_TRUE(ReceivePacketHandler::Receive_LocalPacketText(
        FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.MultiplaySeasonInfo").dump()));
    ASSERT_TRUE(Settle());
    // Comparing with a list that holds the same pointer checks two things at once: there is one
    // page, and it is the one opened before.
    EXPECT_EQ(ui->stackNormal->FindAll<MultiModeRoot>(), std::vector<MultiModeRoot*>{page});
    EXPECT_FALSE(page->IsFromLobby()) << "set up again, now not from the lobby";
    EXPECT_EQ(server.Count("multi/multiplay-season-result"), 1);
}

TEST_F(SelectGameModeTest, TheGameStartsOwnSeasonReplyOnlyStores) {
    // During the first connect the same reply must store the season id without opening the
    // multiplayer page; the flag is what tells the two cases apart.
    data->isFirstConnect = true;
    ASSERT_TRUE(ReceivePacketHandler::Receive_LocalPacketText(
        FakeGameServer::EnvelopeJson("Qorvel.LocalResponse.MultiplaySeasonInfo", {{"SeasonId", 4}}).dump()));
    Run(5);
    EXPECT_EQ(race->MultiplaySeasonId, 4);
    EXPECT_EQ(ui->Find<MultiModeRoot>(), nullptr);
    // The flag sits in the shared client state, so it is lowered again before the test ends.
    data->isFirstConnect = false;
}

TEST_F(SelectGameModeTest, SinglePlayOpensTheChapterSelection) {
    // The first tutorial must count as cleared before the page opens, since the chapter list is
    // built from the player's progress.
    ClearTutorials({"1"});
    LobbySelectGameModepopup* popup = Open("2026-12-26 12:00:00", 1);
    popup->OnClickSinglePlay();
    Run(30);
    SingleMode_Root* page = ui->Find<SingleMode_Root>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui->FindPopup<LobbySelectGameModepopup>(), nullptr) << "the selection's set-up closes the popup";
    ASSERT_EQ(page->ChapterList().size(), 1u) << "a player past the first tutorial sees its chapter";
    EXPECT_EQ(page->ChapterList()[0]->ChapterCommonInfo().ChapterGroup, SingleMode_Root::FirstTutorialGroup);
}

TEST_F(SelectGameModeTest, AMissingAtlasIsLoggedAndTheSideStillShows) {
    testsupport::TempFolder empty;
    // The catalog is pointed at an empty folder before the popup opens, so the atlas load is bound
    // to fail. The set-up must log that and still go on to the season display.
    catalog.SetAssetRoot(empty.Path());
    LobbySelectGameModepopup* popup = Open("2026-12-26 12:00:00", 11);
    Run(10);
    EXPECT_TRUE(log.HasError("sprite atlas 'Assets/Bundles/Sprite/Atlas_Localize_KR.spriteatlas' not found"));
    EXPECT_TRUE(log.HasWarning("no title atlas"));
    EXPECT_EQ(popup->_localSpriteAtlas, nullptr);
    EXPECT_TRUE(Running(*popup));
}

TEST_F(SelectGameModeTest, ASetupStillLoadingWhenThePopupClosesEndsOnTheLobbyHome) {
    SetLevel(1);
    data->UserInfo->UserEquipmentSlotList[0] = 5;
    ClearTutorials({"1", "21", "6", "13", "10", "9", "12", "14", "15", "11", "16"});
    Lobby_Root* home = OpenHome(1);
    ASSERT_TRUE(Settle());
    // The home page opens the popup and starts its set-up. No frame runs between this and Close,
    // so the atlas cannot have been delivered yet.
    home->OnClickPlay();
    LobbySelectGameModepopup* popup = ui->FindPopup<LobbySelectGameModepopup>();
    ASSERT_NE(popup, nullptr);
    // At level 1 a finished set-up hides this button. It is still showing here because the set-up
    // has not got that far, which makes it a marker for the check after the close.
    ASSERT_TRUE(popup->_goMultimodeBtn->ActiveSelf());
    popup->Close(); // before the atlas has arrived
    Run(40);
    EXPECT_TRUE(popup->_goMultimodeBtn->ActiveSelf()) << "the closed popup's set-up went no further";
    EXPECT_EQ(popup->_localSpriteAtlas, nullptr);
}

} // namespace
