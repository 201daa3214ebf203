// The in-run options and the battle retry: what the options popup shows and does, the retry popup's counts and
// video buttons, the refusals of the three retries, and a ticket retry through the queue to the reloaded battle.

#include "RunScenario.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxSources.h"
#include "app/views/MessageBoxToast.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableAdmobId.h"
#include "data/tables/TableBattleRestart.h"
#include "data/tables/TableCommonItemInfo.h"
#include "game/battle/Battle2.h"
#include "game/battle/Battle2TestAccess.h"
#include "game/cards/RunOptionPopups.h"
#include "game/equipment/InventoryPopup.h"
#include "game/run/RunResultPopups.h"
#include "game/startup/platform/AD.h"
#include "net/NetworkManager.h"
#include "platform/RewardedVideo.h"
#include "ui/ButtonController.h"
#include "ui/StringHelper.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include "support/ParamName.h"
#include "support/TableFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Define::UserState;
using nlohmann::ordered_json;

// Prepares a held run with two retries, no retry video used and a filled wallet. The tests change
// that state first, then open a popup with Options() or Restart(), call its click handlers, and
// read the outcome from the message box, the requests the server received and the scene loads.
class RunOptionsTest : public runtest::RunScenarioTest {
protected:
    void SetUp() override {
        RunScenarioTest::SetUp();
        RegisterRunOptionPopups();
        for (const char* key :
             {"Common_Option_Popup", "Battle_OptionRestart_Popup", "Common_System_Popup", "Chapter_Inventory_Popup"}) {
            PreloadFile(key);
        }
        ASSERT_TRUE(runtest::LoadChapterMapTables(tables));
        ASSERT_TRUE(tables->Load<TableBattleRestart>() && tables->Load<TableAd>() && tables->Load<TableAdmobId>() &&
                    tables->Load<TableCommonItemInfo>());
        // Both classes are reached through static calls, so they are reset here and again in
        // TearDown to keep one test's video or ad state out of the next.
        platform::RewardedVideo::ResetForTest();
        AD::ResetForTest();
        AD::SetEnvironment("Local", [] { return false; });
        // The scripted replies to retries and ad rewards need these handlers to take effect;
        // without them a reply could not change the run or reload the battle.
        ReceivePacketHandler::Register_RecvHandlers(
            {&ReceivePacketHandler::RegisterRunHandlers, &ReceivePacketHandler::RegisterAdHandlers});
        HoldRun(3);
        HeldRun()->RestartCount = 2;
        HeldRun()->RestartAdCount = 0;
        GiveWallet();
    }

    // 100 gems (80 free, 20 paid) and 3 retry tickets.
    void GiveWallet() {
        State().UserInfo->Cash = 80;
        State().UserInfo->PaidCash = 20;
        Qorvel::UserItem tickets;
        tickets.ItemType = Define::ITEM_TYPE::ITEM_TYPE_ETC;
        tickets.ItemId = "0";
        tickets.Count = 3;
        // The list is replaced, not added to, so a second call still leaves exactly 3 tickets.
        State().UserInfo->UserItemList = {tickets};
    }

    void TearDown() override {
        // Tests without a battle leave the Ref empty. Otherwise the object is destroyed at once,
        // so that no battle is left when the base class tears down.
        if (battleObject) {
            engine::Object::DestroyImmediate(battleObject.Get());
        }
        AD::ResetForTest();
        platform::RewardedVideo::ResetForTest();
        RunScenarioTest::TearDown();
        tables.reset();
    }

    UIManager& Ui() const { return *UIManager::Instance(); }

    // Makes a bare Battle2 on its own object, without loading a battle scene, and forces the turn
    // through the test access. Call it once per test: a second call would overwrite battleObject,
    // and TearDown would destroy only the later battle.
    Battle2* StartBattle(Battle2::BattleState turn, bool cleared = false) {
        battleObject = engine::SceneObject::Create("Battle");
        Battle2* battle = battleObject->AddComponent<Battle2>();
        Battle2TestAccess::SetState(*battle, turn);
        if (cleared) {
            battle->MarkCleared();
        }
        return battle;
    }
    // Returns a value, so it cannot use ASSERT, which needs a void function; on a failed push it
    // records the failure and returns null. Setup reads the profile, the run and the settings, so
    // change those before calling this.
    CommonOptionPopup* Options() {
        CommonOptionPopup* popup = Ui().PushPopup<CommonOptionPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup();
        }
        return popup;
    }
    // As with Options(), the run's counts and the wallet must be set first. A later change shows
    // only after another Setup on the popup.
    CommonOptionRestartPopup* Restart() {
        CommonOptionRestartPopup* popup = Ui().PushPopup<CommonOptionRestartPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup();
        }
        return popup;
    }
    // The child must exist under the node, since the result of Find is used directly.
    static bool Shown(engine::SceneObject* node, const char* child) { return node->Find(child)->ActiveSelf(); }
    // A message box can sit in the overlay or on the popup stack, depending on who opens it. The
    // overlay is searched first, so with one in each place this returns the overlay's.
    MessageBoxConfirm* Box() const {
        MessageBoxConfirm* box = Ui().FindOverlay<MessageBoxConfirm>();
        return box ? box : Ui().FindPopup<MessageBoxConfirm>();
    }
    std::string BoxText() const {
        MessageBoxConfirm* box = Box();
        return box && box->textMessage ? box->textMessage->GetText() : std::string();
    }
    // Lists the type of each retry request the server received, so its size is also the number
    // sent. The tests below expect 1 for a ticket and 3 for a video.
    std::vector<int> RetryTypes() const {
        std::vector<int> types;
        for (const auto& request : server.Requests("ingame/retry-battle")) {
            types.push_back(request.Json["type"].get<int>());
        }
        return types;
    }
    // An idle queue means that the requests are done; the three extra frames give work put off to
    // a later frame a chance to run before the checks.
    void SettleQueue() {
        EXPECT_TRUE(Pump([&] { return QueueIdle(); }));
        PumpFrames(3);
    }

    std::unique_ptr<testsupport::TableFixture> tables;
    engine::Ref<engine::SceneObject> battleObject;
};

// ---- options popup -------------------------------------------------------------------------------------------

struct OptionsCase {
    std::string name;
    UserState state;
    int chapterId;
    // Written to the user's SetBGM_ setting before the popup opens; 1 shows the switch as on.
    int storedMusic;
    bool retryShown;
    bool giveUpShown;
};

// RunOptionsTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class OptionsSetup : public RunOptionsTest, public testing::WithParamInterface<OptionsCase> {};

TEST_P(OptionsSetup, ShowsTheButtonsOfTheMomentAndTheStoredSwitches) {
    const OptionsCase& c = GetParam();
    SetProfile(c.state);
    HeldRun()->ChapterInfo->Id = c.chapterId;
    engine::Settings::Current().SetInt(fmt::format("SetBGM_{}", State().UserId()), c.storedMusic);
    CommonOptionPopup* popup = Options();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_goButtonRetry->ActiveSelf(), c.retryShown);
    EXPECT_EQ(popup->_goButtonGiveup->ActiveSelf(), c.giveUpShown);
    EXPECT_EQ(popup->_textUserId->GetText(), fmt::format("User ID: {}", State().UserId()));
    EXPECT_EQ(Shown(popup->_goSoundButton[0], "Button_On"), c.storedMusic == 1);
    EXPECT_EQ(Shown(popup->_goSoundButton[0], "Button_Off"), c.storedMusic != 1);
    // The case stores no value for the effects, so this reads the default.
    EXPECT_TRUE(Shown(popup->_goSoundButton[1], "Button_On")) << "effects default to on";
}

// The cases differ from one another in one input at a time. From the map to a battle the retry
// appears, from chapter 101 to chapter 1 the give-up button goes, and a stored 0 instead of 1
// turns only the music switch.
INSTANTIATE_TEST_SUITE_P(Cases, OptionsSetup,
                         testing::Values(OptionsCase{"OnTheMapNoRetry", UserState::IsChapter, 101, 1, false, true},
                                         OptionsCase{"InABattleRetry", UserState::IsBattle, 101, 1, true, true},
                                         OptionsCase{"ChapterOneNoGiveUp", UserState::IsBattle, 1, 1, true, false},
                                         OptionsCase{"MusicStoredOff", UserState::IsChapter, 101, 0, false, true}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RunOptionsTest, TheMusicSwitchFlipsTheStoredValueBothWays) {
    const std::string key = fmt::format("SetBGM_{}", State().UserId());
    // Starting from a stored 0, the two clicks must write 1 and then 0. Reading with the default
    // -1 tells a stored 0 from a key that was never written.
    engine::Settings::Current().SetInt(key, 0);
    CommonOptionPopup* popup = Options();
    popup->OnClickBGM();
    EXPECT_EQ(engine::Settings::Current().GetInt(key, -1), 1);
    EXPECT_TRUE(Shown(popup->_goSoundButton[0], "Button_On"));
    popup->OnClickBGM();
    EXPECT_EQ(engine::Settings::Current().GetInt(key, -1), 0);
    EXPECT_TRUE(Shown(popup->_goSoundButton[0], "Button_Off"));
    // Effects have no stored value and count as on, so the first click writes 0.
    popup->OnClickFX();
    EXPECT_EQ(engine::Settings::Current().GetInt(fmt::format("SetFX_{}", State().UserId()), -1), 0);
}

TEST_F(RunOptionsTest, GiveUpAsksThenSendsAndIsGreyAndInertUnderTheClearResult) {
    Answer("outgame/game-over", Envelope("GameOver", {{"GiveUp", true}}, "Fail"));
    CommonOptionPopup* popup = Options();
    popup->OnClickGiveUp();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(BoxText(), MessageBoxSources::GetString("Chapter_Self_Retire"));
    Box()->Click_OK();
    // The request passes through the queue and reaches the server some frames after OK, so the
    // test waits for it before reading its body.
    ASSERT_TRUE(Pump([&] { return server.Requests("outgame/game-over").size() == 1; }));
    EXPECT_EQ(server.Requests("outgame/game-over")[0].Json["GiveUp"], true);
    SettleQueue();

    ASSERT_NE(Ui().PushPopup<DungeonClearPopup>(), nullptr);
    // Setup runs again because the clear result was pushed after the popup had chosen its look. A
    // material on the image is the grey look; an enabled button has none.
    popup->Setup();
    EXPECT_NE(popup->_goButtonGiveup->GetComponent<engine::Image>()->GetMaterial(), nullptr);
    popup->OnClickGiveUp();
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(RunOptionsTest, RetryOpensOnThePlayersTurnOnlyAndTheInventoryOpensForTheRun) {
    CommonOptionPopup* popup = Options();
    popup->OnClickRetry();
    EXPECT_EQ(Ui().FindPopup<CommonOptionRestartPopup>(), nullptr) << "no battle";
    StartBattle(Battle2::BattleState::ENEMY_TURN);
    popup->OnClickRetry();
    EXPECT_EQ(Ui().FindPopup<CommonOptionRestartPopup>(), nullptr);
    MessageBoxToast* toast = Ui().FindPopup<MessageBoxToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->textMessage->GetText(), MessageBoxSources::GetString("토스트_전투재시작_플레이어턴"));
    // The same battle is switched to the player's turn, so the turn alone separates this click
    // from the refused one.
    Battle2TestAccess::SetState(*Battle2::Instance(), Battle2::BattleState::PLAYER_TURN);
    popup->OnClickRetry();
    EXPECT_NE(Ui().FindPopup<CommonOptionRestartPopup>(), nullptr);

    popup->OnClickInven();
    InventoryPopup* inventory = Ui().FindPopup<InventoryPopup>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->IsInGame());
}

// ---- retry popup ---------------------------------------------------------------------------------------------

struct VideoCase {
    std::string name;
    int used;
    // The remaining and the allowed videos as "remaining/allowed", with a single digit before the
    // slash because the test splits the text by position.
    std::string counts;
    bool enabled;
};

class RestartVideo : public RunOptionsTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(RestartVideo, LabelsShowTheRemainingClampedAndTheButtonsFollowTheUse) {
    const VideoCase& c = GetParam();
    // Set before Restart(), whose Setup works out the labels. With one video allowed, 3 used would
    // leave -2, which must be shown as 0, hence "0/1".
    HeldRun()->RestartAdCount = c.used;
    CommonOptionRestartPopup* popup = Restart();
    ASSERT_NE(popup, nullptr);
    // substr(0, 1) takes the digit before the slash and substr(2) what follows it: "0/1" gives "0"
    // and "1".
    EXPECT_EQ(popup->_adBtnText[0]->GetText(),
              StringHelper::GetStringFormat("인게임_팝업_전투재시작재시작광고보기", c.counts.substr(0, 1),
                                            c.counts.substr(2)));
    EXPECT_EQ(
        popup->_adBtnText[1]->GetText(),
        StringHelper::GetStringFormat("인게임_팝업_Free전투재시작버튼", c.counts.substr(0, 1), c.counts.substr(2)));
    EXPECT_EQ(popup->_adBtn->Interactable(), c.enabled);
    EXPECT_EQ(popup->_adBtn->Owner()->GetComponent<engine::Image>()->GetMaterial() == nullptr, c.enabled);
    // A used-up video leaves its button visible but disabled and grey; the free button stays
    // hidden in all three cases.
    EXPECT_TRUE(popup->_adBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(popup->_adFreeBtn->Owner()->ActiveSelf());
}

// The design's video retry allows one per run.
INSTANTIATE_TEST_SUITE_P(Cases, RestartVideo,
                         testing::Values(VideoCase{"NoneUsed", 0, "1/1", true}, VideoCase{"AllUsed", 1, "0/1", false},
                                         VideoCase{"MoreThanAllowed", 3, "0/1", false}),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

TEST_F(RunOptionsTest, RestartShowsRetriesCashAndTicketsAndPricesTheCashButton) {
    CommonOptionRestartPopup* popup = Restart();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_textRemainRestartCount->GetText(),
              StringHelper::GetString("인게임_팝업_전투재시작_남은횟수") + "2");
    // The popup shows free and paid gems as one sum: 80 + 20 = 100.
    EXPECT_EQ(popup->_textRemainCash->GetText(),
              StringHelper::GetStringFormat("인게임_팝업_전투재시작보석보유수", 100));
    EXPECT_EQ(popup->_textRemainTicket->GetText(), "3");
    EXPECT_EQ(popup->_cashBtn->_currencyText->GetText(), "50");

    State().UserInfo->UserItemList.clear();
    // Setup runs on the same popup, so the old "3" has to be overwritten, not just left unset.
    popup->Setup();
    EXPECT_EQ(popup->_textRemainTicket->GetText(), "0") << "no ticket item";
}

TEST_F(RunOptionsTest, WithoutARunTheRestartPopupOnlyLogs) {
    // The run is dropped before the popup opens. Setup must then log the warning and return
    // without touching the texts, and the popup itself still opens.
    State().InGameInfo.reset();
    CommonOptionRestartPopup* popup = Restart();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.HasWarning("ClientGlobalData.Instance.InGameInfo is NULL"));
    EXPECT_EQ(popup->_textRemainTicket->GetText(), "0") << "the template's text";
}

TEST_F(RunOptionsTest, NoRetriesLeftRefusesTicketAndCashButNotTheVideo) {
    // In a battle, so the retry's reply has one to reload.
    SetProfile(UserState::IsBattle);
    StartBattle(Battle2::BattleState::PLAYER_TURN);
    HeldRun()->RestartCount = 0;
    // The video path needs two replies in turn: the granted reward, which here has an empty Reward
    // object, and then the reply to the retry it sets off.
    Answer("ad/reward/AD_BATTLE_RESTART",
           Envelope("AdReward", {{"AdId", "AD_BATTLE_RESTART"}, {"Reward", ordered_json::object()}}));
    Answer("ingame/retry-battle", Envelope("RetryBattle", {{"RestartCount", 0}, {"AdShowCount", 1}}));
    CommonOptionRestartPopup* popup = Restart();
    // Both handlers must give the same refusal. The hidden cancel button marks it as a notice,
    // where the usual retry question offers a choice.
    for (auto press :
         {&CommonOptionRestartPopup::OnClickRetry_UseTicket, &CommonOptionRestartPopup::OnClickRetry_UseCash}) {
        (popup->*press)();
        ASSERT_NE(Box(), nullptr);
        EXPECT_EQ(BoxText(), MessageBoxSources::GetString("인게임_팝업_전투재시작_사용횟수초과"));
        EXPECT_FALSE(Box()->CancelShown());
        Box()->Click_OK();
        // Gives the closed box time to go, so that Box() finds the next one and not this one.
        PumpFrames(20);
    }
    popup->OnClickAd();
    // Checked right after the click, before any frame runs: the button is disabled at once, so a
    // second press cannot start another video.
    EXPECT_FALSE(popup->_adBtn->Interactable()) << "off while the video runs";
    ASSERT_TRUE(Pump([&] { return RetryTypes().size() == 1; }));
    // Exactly one request, of type 3, goes out although RestartCount is 0: the video does not draw
    // on the ordinary retries.
    EXPECT_EQ(RetryTypes(), std::vector<int>{3});
    ASSERT_TRUE(Pump([&] { return loads["BattleNormal"] == 1; })) << "the reply reloads the battle";
}

TEST_F(RunOptionsTest, AVideoThatGrantsNothingSendsNoRetryAndKeepsTheButtonsOff) {
    Answer("ad/reward/AD_BATTLE_RESTART", Envelope("AdReward", {{"AdId", "AD_BATTLE_RESTART"}}, "Fail"));
    CommonOptionRestartPopup* popup = Restart();
    popup->OnClickAd();
    ASSERT_TRUE(Pump([&] { return server.Requests("ad/reward/AD_BATTLE_RESTART").size() == 1; }));
    // The reward request alone proves nothing about a retry that might follow it. Emptying the
    // queue and running more frames gives a wrong retry time to show up before the list is
    // checked.
    SettleQueue();
    PumpFrames(20);
    EXPECT_TRUE(RetryTypes().empty());
    EXPECT_FALSE(popup->_adBtn->Interactable());
    EXPECT_EQ(Ui().FindPopup<CommonOptionRestartPopup>(), popup);
    EXPECT_TRUE(log.HasError("보상 관련 처리 확인")) << "the refused reward is logged";
}

TEST_F(RunOptionsTest, AfterTheBattleWasWonOnlyTheCashRetryRefuses) {
    // The battle is marked as cleared but still on the player's turn, so the refusal comes from
    // the win and not from the turn.
    StartBattle(Battle2::BattleState::PLAYER_TURN, true);
    CommonOptionRestartPopup* popup = Restart();
    popup->OnClickRetry_UseCash();
    // Searches the popup stack directly instead of using Box(), because the place is part of the
    // check: the cash refusal opens there, while the ticket question below opens in the overlay.
    ASSERT_NE(Ui().FindPopup<MessageBoxConfirm>(), nullptr) << "on the popup stack";
    EXPECT_EQ(Ui().FindPopup<MessageBoxConfirm>()->textMessage->GetText(),
              MessageBoxSources::GetString("토스트_전투재시작불가"));
    Ui().FindPopup<MessageBoxConfirm>()->Click_OK();
    PumpFrames(20);
    popup->OnClickRetry_UseTicket();
    ASSERT_NE(Ui().FindOverlay<MessageBoxConfirm>(), nullptr);
    EXPECT_EQ(BoxText(), MessageBoxSources::GetString("인게임_팝업_전투재시작재시작확인"));
    EXPECT_TRUE(Box()->CancelShown());
}

TEST_F(RunOptionsTest, ShortOfTicketsOrCashTheCurrencyCheckRefuses) {
    State().UserInfo->UserItemList.clear();
    // 10 gems are below the price of 50, and the ticket list is empty. The run still has its 2
    // retries, so the refusals come from the currency check and not from the retry count.
    State().UserInfo->Cash = 10;
    State().UserInfo->PaidCash = 0;
    CommonOptionRestartPopup* popup = Restart();
    popup->OnClickRetry_UseTicket();
    ASSERT_NE(Box(), nullptr);
    EXPECT_FALSE(Box()->CancelShown()) << "the shortage box, not the question";
    Box()->Click_OK();
    PumpFrames(20);
    popup->OnClickRetry_UseCash();
    ASSERT_NE(Box(), nullptr);
    EXPECT_FALSE(Box()->CancelShown());
    Box()->Click_OK();
    PumpFrames(20);
    // Checked after both boxes were confirmed: OK on a shortage box must not send a retry either.
    EXPECT_TRUE(RetryTypes().empty());
}

TEST_F(RunOptionsTest, ATicketRetryGoesThroughTheQueueAndTheReplyReloadsTheBattle) {
    SetProfile(UserState::IsBattle);
    // The wallet is given again after SetProfile, so the ticket is there whatever the profile did
    // to the user's data.
    GiveWallet();
    StartBattle(Battle2::BattleState::PLAYER_TURN);
    Answer("ingame/retry-battle", Envelope("RetryBattle", {{"RestartCount", 1}, {"AdShowCount", 0}}));
    CommonOptionPopup* options = Options();
    options->OnClickRetry();
    CommonOptionRestartPopup* popup = Ui().FindPopup<CommonOptionRestartPopup>();
    ASSERT_NE(popup, nullptr);
    // Presses the button found in the template instead of calling the handler, so the test also
    // covers the binding between them.
    popup->Owner()->Find("Frame/TicketButton")->GetComponent<engine::Button>()->Press();
    ASSERT_NE(Box(), nullptr);
    Box()->Click_OK();
    // No frame has run since OK, so the popup closes on sending and does not wait for the reply.
    EXPECT_EQ(Ui().FindPopup<CommonOptionRestartPopup>(), nullptr) << "closed on sending";
    ASSERT_TRUE(Pump([&] { return loads["BattleNormal"] == 1; }));
    EXPECT_EQ(RetryTypes(), std::vector<int>{1});
    // The run started with 2 retries; the reply's RestartCount of 1 is what it must hold now.
    EXPECT_EQ(HeldRun()->RestartCount, 1);
    EXPECT_EQ(Ui().FindPopup<CommonOptionPopup>(), nullptr) << "the reply closes the options";
}

} // namespace
