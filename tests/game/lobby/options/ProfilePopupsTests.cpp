// The player info popup, the level-up popup and the nickname change: the local name rules, and the popup
// against the fake game server through validation and update, free and paid.

#include "game/lobby/options/AccountProfileTestWorld.h"

#include "game/equipment/InventoryPopup.h"
#include "game/lobby/options/LobbyPlayerLevelUpPopup.h"
#include "ui/ButtonController.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using accounttest::AccountProfileTest;
using accounttest::FakeGameServer;

// ---- player info

class PlayerInfoPopupTest : public AccountProfileTest {};

TEST_F(PlayerInfoPopupTest, SetupShowsNameLevelExperienceAndSkin) {
    // Fifty points into level 3, so the popup has to subtract the level's start: 50 is shown, the
    // span is 600 - 300 = 300, and the bar stands at 50 / 300, about 0.17. The total experience of
    // 350 must not appear.
    data->UserInfo->Exp = ExpOfLevel(3) + 50; // level 3 spans 300..600
    LobbyPlayerInfoPopup* popup = ui->PushPopup<LobbyPlayerInfoPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup();
    EXPECT_EQ(popup->TextNickName()->GetText(), "Tester");
    EXPECT_EQ(popup->TextUserLevel()->GetText(), "3");
    EXPECT_EQ(popup->TextNowUserExp()->GetText(), "50");
    EXPECT_EQ(popup->TextNextUserExp()->GetText(), "/300");
    EXPECT_FLOAT_EQ(popup->SliderExp()->Value(), 50.0f / 300.0f);
    EXPECT_EQ(popup->TextCharacterName()->GetText(), Text("스킨_이름_1_01"));

    // The HUD draws the same experience through the same helper.
    OpenHome(3);
    engine::SceneObject* hud = Hud()->Owner();
    EXPECT_EQ(hud->Find("TopLeft/PlayerInfo/NowExp")->GetComponent<engine::Text>()->GetText(), "50");
    EXPECT_EQ(hud->Find("TopLeft/PlayerInfo/TotalExp")->GetComponent<engine::Text>()->GetText(), "/300");
    ASSERT_TRUE(Settle());
}

TEST_F(PlayerInfoPopupTest, TheTopLevelShowsMaxAndAFullBar) {
    const auto* levels = Table::Get<TableUserLevel>();
    // The highest level is found by walking up the table until a lookup gives null, so a longer
    // design table needs no change here. This assumes levels numbered from 1 without gaps.
    int top = 1;
    while (levels->GetUserLevelData(top + 1)) {
        ++top;
    }
    SetLevel(top);
    LobbyPlayerInfoPopup* popup = ui->PushPopup<LobbyPlayerInfoPopup>();
    popup->Setup();
    EXPECT_EQ(popup->TextUserLevel()->GetText(), std::to_string(top));
    // The top level has no next one and so no span to measure. The current amount is left empty,
    // "MAX" takes the place of the total, and the bar is full.
    EXPECT_EQ(popup->TextNowUserExp()->GetText(), "");
    EXPECT_EQ(popup->TextNextUserExp()->GetText(), "MAX");
    EXPECT_FLOAT_EQ(popup->SliderExp()->Value(), 1.0f);
}

TEST_F(PlayerInfoPopupTest, ItsButtonsOpenTheNicknamePopupAndTheLoadoutOutsideARun) {
    LobbyPlayerInfoPopup* popup = ui->PushPopup<LobbyPlayerInfoPopup>();
    popup->Setup();
    popup->OnClickNickName();
    NickNameSettingPopup* nickname = ui->FindPopup<NickNameSettingPopup>();
    ASSERT_NE(nickname, nullptr);
    // The count is already drawn although the test never calls Setup on this popup, so the click
    // both opens it and sets it up.
    EXPECT_EQ(nickname->TextNum()->GetText(), "(0/12)");
    popup->OnClickMoveCharacterRoot();
    InventoryPopup* loadout = ui->FindPopup<InventoryPopup>();
    ASSERT_NE(loadout, nullptr);
    // The loadout screen can be told to act as in a run, so the button has to open it in the mode
    // for use outside one.
    EXPECT_FALSE(loadout->IsInGame());
    EXPECT_EQ(loadout->Level()->GetText(), "Lv.1");
}

TEST_F(PlayerInfoPopupTest, TheHudsButtonsOpenThePopupsDrawn) {
    SetLevel(4);
    OpenHome(4);
    ASSERT_TRUE(Settle());
    // Setup is not called on the popups that follow. The name, level and user id in them prove
    // that the HUD's handlers set up what they push.
    Hud()->OnClickPlayer();
    LobbyPlayerInfoPopup* info = ui->FindPopup<LobbyPlayerInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->TextNickName()->GetText(), "Tester");
    EXPECT_EQ(info->TextUserLevel()->GetText(), "4");
    Hud()->OnClickOption();
    LobbyOptionPopup* options = ui->FindPopup<LobbyOptionPopup>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->TextUserId()->GetText(), "1001");
    EXPECT_TRUE(options->GoAccountSupport()->ActiveSelf());
}

// ---- level-up

class LevelUpTest : public AccountProfileTest {
protected:
    // Finds a room by its data id and not by its place in the list. The result is null if no room
    // has that id, so callers assert on it before use.
    LobbyRoom* RoomWithId(Lobby_Root* home, int id) {
        for (LobbyRoom* room : home->Rooms()) {
            if (room->_lobbyDataInfoID == id) {
                return room;
            }
        }
        return nullptr;
    }
};

TEST_F(LevelUpTest, ShowsOneStepEvenAfterSeveralLevels) {
    SetLevel(5); // from level 3 in one move
    LobbyPlayerLevelUpPopup* popup = ui->PushPopup<LobbyPlayerLevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(5);
    // The old level is the given one minus one, 5 - 1 = 4, and not the level 3 that the player
    // really came from.
    EXPECT_EQ(popup->BeforeTextUserLevel()->GetText(), "4");
    EXPECT_EQ(popup->CurrentTextUserLevel()->GetText(), "5");
}

TEST_F(LevelUpTest, ClosingOverTheHomeSetsItUpAsALevelChange) {
    for (const char* id : {"1", "21", "6", "13", "10", "9", "12", "14", "15", "11", "16"}) {
        data->UserInfo->TutorialList.push_back({id});
    }
    // The home is drawn at level 2, while room 5 is still locked. The level goes up to 3 only
    // afterwards, so the home learns of it through the popup's closing.
    SetLevel(2);
    Lobby_Root* home = OpenHome(2);
    LobbyRoom* room = RoomWithId(home, 5); // opens at level 3
    ASSERT_NE(room, nullptr);
    SetLevel(3);
    LobbyPlayerLevelUpPopup* popup = ui->PushPopup<LobbyPlayerLevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(3);
    popup->Close();
    // Kept short on purpose: the unlock clip must have started but not ended, since the lock
    // object is still expected to be visible below.
    Run(2);
    EXPECT_EQ(home->userLevel, 3);
    EXPECT_EQ(ui->FindPopup<LobbyPlayerLevelUpPopup>(), nullptr);
    EXPECT_EQ(room->RoomAnimator()->GetCurrentAnimatorStateInfo(1).Name, "Lobby_Unlock") << "isLevelChange true";
    EXPECT_TRUE(room->_goUnlock->ActiveSelf()) << "the lock goes after the clip";
    ASSERT_TRUE(Settle());
}

TEST_F(LevelUpTest, ClosingUnderAnotherPageIsNoLevelChange) {
    SetLevel(2);
    Lobby_Root* home = OpenHome(2);
    LobbyRoom* room = RoomWithId(home, 5);
    ASSERT_NE(room, nullptr);
    // The home stays alive beneath this page but is no longer the one in front, which is the
    // difference from the test above. It still takes over level 3 on closing, but the room opens
    // at once because there is nobody watching a clip.
    ui->Push<SingleMode_Root>();
    Run(30);
    SetLevel(3);
    LobbyPlayerLevelUpPopup* popup = ui->PushPopup<LobbyPlayerLevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(3);
    popup->Close();
    Run(2);
    EXPECT_EQ(home->userLevel, 3);
    EXPECT_FALSE(room->_goUnlock->ActiveSelf()) << "opened at once, no unlock clip";
    EXPECT_NE(room->RoomAnimator()->GetCurrentAnimatorStateInfo(1).Name, "Lobby_Unlock");
    ASSERT_TRUE(Settle());
}

TEST_F(LevelUpTest, ClosingWithoutAHomePushesOne) {
    SetLevel(5);
    LobbyPlayerLevelUpPopup* popup = ui->PushPopup<LobbyPlayerLevelUpPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup(5);
    // No home was opened in this test, so Close has to push one itself, and that new home must
    // already know level 5.
    popup->Close();
    Run(2);
    Lobby_Root* home = ui->Find<Lobby_Root>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->userLevel, 5);
    ASSERT_TRUE(Settle());
}

// ---- nickname popup

class NicknameTest : public AccountProfileTest {
protected:
    NickNameSettingPopup* Open() {
        NickNameSettingPopup* popup = ui->PushPopup<NickNameSettingPopup>();
        // EXPECT is used because the fatal ASSERT macros need a function that returns void. The
        // null check after it keeps Setup from running on a missing popup, and the caller then
        // gets null.
        EXPECT_NE(popup, nullptr);
        if (popup) {
            popup->Setup();
        }
        Run(2);
        return popup;
    }
    // Replaces the whole text and does not append. Setting it also runs the popup's edit handling,
    // which the count, the hint and the disarming tests depend on.
    void Type(NickNameSettingPopup* popup, const std::string& text) { popup->InputField()->SetText(text); }
    // isCheck is false even in the successful reply, and the name is still accepted, so the
    // outcome rests on the code.
    void AnswerValidation(std::string_view code = "Success") {
        server.AnswerOnce(
            "outgame/nickname-validation",
            FakeGameServer::Envelope("Qorvel.LocalResponse.NicknameValidation", {{"isCheck", false}}, code));
    }
    // Name and count come from the server's reply, not from what was typed. With a code other than
    // Success they are present but must not be taken over.
    void AnswerUpdate(const std::string& name, int count, std::string_view code = "Success") {
        server.AnswerOnce("outgame/nickname-update",
                          FakeGameServer::Envelope("Qorvel.LocalResponse.NicknameUpdate",
                                                   {{"Nickname", name}, {"NicknameChangeCount", count}}, code));
    }
    // Checks the typed name and answers the box that the validation shows.
    void Validate(NickNameSettingPopup* popup) {
        // The reply is queued before the tap that asks for it. Answering the box at the end leaves
        // the screen clear, so the next Boxes check sees only later ones.
        AnswerValidation();
        popup->OnClickCheck();
        ASSERT_TRUE(Settle());
        ASSERT_EQ(Boxes(), (std::vector<std::string>{Text("팝업문구_닉네임사용가능안내")}));
        Answer(true);
    }
    bool FreeArmed(NickNameSettingPopup* popup) const {
        // Armed means two things at once: a listener on the button and no grey material on its
        // image. The negated result only says that one of them is missing, which is why the edit
        // test also checks each by itself.
        return popup->BtnFree()->OnClick.ListenerCount() > 0 && !popup->ImageFreeBtn()->GetMaterial();
    }
};

TEST_F(NicknameTest, ALocalRuleShowsItsBoxAndSendsNothing) {
    NickNameSettingPopup* popup = Open();
    // One character is below the minimum length, so the popup refuses the name by itself. The run
    // after the box gives a wrongly sent request time to reach the server before the count is
    // read.
    Type(popup, "a");
    popup->OnClickCheck();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("팝업문구_닉네임최소글자안내")}));
    Run(10);
    EXPECT_EQ(server.Count("outgame/nickname-validation"), 0);
}

TEST_F(NicknameTest, TypingCountsUnitsAndTogglesTheHint) {
    NickNameSettingPopup* popup = Open();
    EXPECT_TRUE(popup->GoInputFieldDesc()->ActiveSelf());
    // The count is in UTF-16 units: the syllable and the letter take one each and the emoji two,
    // so 1 + 1 + 2 = 4. Counting characters would give 3, counting UTF-8 bytes 8.
    Type(popup, "가a😀");
    EXPECT_EQ(popup->TextNum()->GetText(), "(4/12)");
    EXPECT_FALSE(popup->GoInputFieldDesc()->ActiveSelf());
    Type(popup, "");
    EXPECT_EQ(popup->TextNum()->GetText(), "(0/12)");
    EXPECT_TRUE(popup->GoInputFieldDesc()->ActiveSelf());
}

TEST_F(NicknameTest, AnEditAfterValidationGreysAndDisarmsTheButtonsAgain) {
    NickNameSettingPopup* popup = Open();
    // With no change made so far the free button is the visible one, but it stays grey until the
    // server has accepted a name.
    EXPECT_TRUE(popup->GoFreeBtn()->ActiveSelf());
    EXPECT_FALSE(popup->GoPaidBtn()->ActiveSelf());
    EXPECT_EQ(popup->ImageFreeBtn()->GetMaterial(), popup->GrayMaterial());
    Type(popup, "새이름");
    Validate(popup);
    EXPECT_EQ(server.Requests("outgame/nickname-validation")[0].Json["Nickname"], "새이름");
    EXPECT_TRUE(FreeArmed(popup));
    // An accepted name holds for that exact text. If one more character left the button armed, the
    // player could send a name that was never checked.
    Type(popup, "새이름2");
    EXPECT_FALSE(FreeArmed(popup));
    EXPECT_EQ(popup->BtnFree()->OnClick.ListenerCount(), 0);
    EXPECT_EQ(popup->ImageFreeBtn()->GetMaterial(), popup->GrayMaterial());
    EXPECT_EQ(popup->ImagePaidBtn()->GetMaterial(), popup->GrayMaterial());
}

TEST_F(NicknameTest, AServerRefusalOfTheNameShowsItsBox) {
    NickNameSettingPopup* popup = Open();
    Type(popup, "taken");
    AnswerValidation("InvalidNickname");
    popup->OnClickCheck();
    ASSERT_TRUE(Settle());
    // The server's InvalidNickname is shown with the text for a name already taken, and the button
    // stays disarmed.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("토스트_닉네임_중복")}));
    EXPECT_FALSE(FreeArmed(popup));
}

TEST_F(NicknameTest, TheFirstChangeIsFreeAndTheNextOpeningShowsThePrice) {
    data->UserInfo->Exp = ExpOfLevel(3);
    OpenHome(3);
    // The info popup and the HUD both show the old name beneath the nickname popup, so the test
    // can check that a successful change redraws the two of them.
    LobbyPlayerInfoPopup* info = ui->PushPopup<LobbyPlayerInfoPopup>();
    info->Setup();
    NickNameSettingPopup* popup = Open();
    Type(popup, "새이름");
    Validate(popup);
    popup->BtnFree()->Press();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{StringHelper::GetStringFormat("팝업문구_닉네임변경확인", "새이름")}));
    // Queued after the confirmation box is up and before it is answered, as the update is sent on
    // OK and not on the button press.
    AnswerUpdate("새이름", 1);
    Answer(true);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.Count("outgame/nickname-update"), 1);
    EXPECT_EQ(server.Requests("outgame/nickname-update")[0].Json["Nickname"], "새이름");
    EXPECT_EQ(*data->UserInfo->NickName, "새이름");
    EXPECT_EQ(data->UserInfo->NicknameChangeCount, 1);
    EXPECT_EQ(ui->FindPopup<NickNameSettingPopup>(), nullptr) << "closed";
    EXPECT_EQ(info->TextNickName()->GetText(), "새이름");
    EXPECT_EQ(Hud()->Owner()->Find("TopLeft/PlayerInfo/NickName")->GetComponent<engine::Text>()->GetText(), "새이름");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{Text("팝업문구_닉네임변경완료")}));
    ASSERT_EQ(platform::Attribution::Events().size(), 1u);
    EXPECT_EQ(platform::Attribution::Events()[0].Name, "NicknameChange");
    CloseBoxes();

    // The change count is now 1, so a fresh opening swaps the free button for the paid one with
    // its price of 100. The new popup starts without a validated name, hence the empty action.
    popup = Open();
    EXPECT_FALSE(popup->GoFreeBtn()->ActiveSelf());
    EXPECT_TRUE(popup->GoPaidBtn()->ActiveSelf());
    EXPECT_EQ(popup->Owner()->Find("Frame/PaidButton/Price")->GetComponent<engine::Text>()->GetText(), "100");
    EXPECT_FALSE(popup->Btn()->_btnAction) << "not validated yet";
}

TEST_F(NicknameTest, CheckingTwiceThenOneTapSendsOneUpdate) {
    NickNameSettingPopup* popup = Open();
    Type(popup, "새이름");
    Validate(popup);
    // The second check must replace the listener and not add another. With two listeners, one
    // press would raise two confirmations and could send two updates.
    Validate(popup);
    EXPECT_EQ(popup->BtnFree()->OnClick.ListenerCount(), 1);
    popup->BtnFree()->Press();
    EXPECT_EQ(Boxes().size(), 1u) << "one confirmation";
    AnswerUpdate("새이름", 1);
    Answer(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count("outgame/nickname-update"), 1);
    EXPECT_TRUE(server.Requests("outgame/nickname-update")[0].Json.is_object());
}

TEST_F(NicknameTest, ARefusedUpdateKeepsThePopupOpenAndValidated) {
    NickNameSettingPopup* popup = Open();
    Type(popup, "새이름");
    Validate(popup);
    popup->BtnFree()->Press();
    // The refused reply still carries the new name and a count of 1. Neither may reach the user
    // data, so the checks below expect "Tester" and 0.
    AnswerUpdate("새이름", 1, "Fail");
    Answer(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ui->FindPopup<NickNameSettingPopup>(), popup);
    EXPECT_EQ(*data->UserInfo->NickName, "Tester");
    EXPECT_EQ(data->UserInfo->NicknameChangeCount, 0);
    // The name stays validated after the refusal, so the player can press the button again without
    // a new check.
    EXPECT_TRUE(FreeArmed(popup));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(NicknameTest, APaidChangeShortOfCashStopsBeforeTheConfirmation) {
    data->UserInfo->NicknameChangeCount = 1;
    data->UserInfo->Cash = 30;
    // Free and paid cash count together: 30 + 12 = 42, which is below the price of 100.
    data->UserInfo->PaidCash = 12; // 42 < 100
    NickNameSettingPopup* popup = Open();
    Type(popup, "새이름");
    Validate(popup);
    // Validation arms the paid button even when the player cannot afford the change; the cash is
    // tested on the tap.
    ASSERT_TRUE(popup->Btn()->_btnAction) << "armed";
    popup->Btn()->OnClick();
    Run(10);
    // Another box may be open at this point, so the loop rules out only the confirmation text and
    // does not demand an empty list.
    for (const std::string& box : Boxes()) {
        EXPECT_NE(box, StringHelper::GetStringFormat("팝업문구_닉네임변경확인", "새이름"));
    }
    EXPECT_EQ(server.Count("outgame/nickname-update"), 0);
}

TEST_F(NicknameTest, APaidChangeWithEnoughCashAsksAndPaysThroughTheReply) {
    data->UserInfo->NicknameChangeCount = 2;
    // 150 covers the price of 100, so the tap goes on to the confirmation. The reply then reports
    // 50 left, and the user data must end up with that amount.
    data->UserInfo->Cash = 150;
    NickNameSettingPopup* popup = Open();
    Type(popup, "새이름");
    Validate(popup);
    popup->Btn()->OnClick();
    ASSERT_EQ(Boxes(), (std::vector<std::string>{StringHelper::GetStringFormat("팝업문구_닉네임변경확인", "새이름")}));
    server.AnswerOnce("outgame/nickname-update",
                      FakeGameServer::Envelope("Qorvel.LocalResponse.NicknameUpdate",
                                               {{"Nickname", "새이름"},
                                                {"NicknameChangeCount", 3},
                                                {"ItemResult",
                                                 {{"Currency",
                                                   {{"Gold", 1200},
                                                    {"Cash", 50},
                                                    {"PaidCash", 0},
                                                    {"Stamina", 60},
                                                    {"StaminaLastChargeTime", "2026-12-26T12:00:00"}}}}}}));
    Answer(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(data->UserInfo->NicknameChangeCount, 3);
    EXPECT_EQ(data->UserInfo->Cash, 50);
}

// Design data without NICKNAME_CHANGE_PRICE.
class NoPriceTest : public NicknameTest {
protected:
    std::filesystem::path TableFolder() override {
        folder = std::make_unique<testsupport::TempFolder>();
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::TableFixture::DesignFolder())) {
            std::filesystem::copy_file(entry.path(), folder->Path() / entry.path().filename());
        }
        // Written after the copying, since copy_file fails if its target already exists.
        // Truncation replaces the copied GlobalData.json with rows that lack the price. The
        // temporary stream closes at the end of this statement, so the file is complete before the
        // path is returned.
        std::ofstream(folder->Path() / "GlobalData.json", std::ios::trunc)
            << R"([{"Id":1,"Value":100},{"Id":2,"Value":500},{"Id":3,"Value":999},{"Id":4,"Value":60},)"
            << R"({"Id":5,"Value":600},{"Id":6,"Value":1}])";
        return folder->Path();
    }
    // Held by the fixture and not by TableFolder, so the folder object lives on after the path has
    // been handed out.
    std::unique_ptr<testsupport::TempFolder> folder;
};

TEST_F(NoPriceTest, AMissingPriceReadsMinusOneAndTheCashTestPasses) {
    EXPECT_EQ(NickNameSettingPopup::Price(), -1);
    data->UserInfo->NicknameChangeCount = 1;
    data->UserInfo->Cash = 0;
    // Both cash amounts are 0, and 0 is not less than the missing price's -1. The cash test
    // therefore passes and the confirmation appears, while the button shows the raw "-1".
    data->UserInfo->PaidCash = 0;
    NickNameSettingPopup* popup = Open();
    EXPECT_EQ(popup->Owner()->Find("Frame/PaidButton/Price")->GetComponent<engine::Text>()->GetText(), "-1");
    Type(popup, "새이름");
    Validate(popup);
    popup->Btn()->OnClick();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{StringHelper::GetStringFormat("팝업문구_닉네임변경확인", "새이름")}));
}

} // namespace
