// The three intro popups on the screen stack, driven frame by frame: their templates at three screen sizes, the
// agreement's delayed start, the maintenance countdown and its end, and the permission popup's three roads.

#include "game/startup/IntroPopups.h"

#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxTestSupport.h"
#include "game/startup/StartupViews.h"
#include "game/startup/platform/AuthService.h"
#include "net/ServerDefine.h"
#include "platform/DeviceServices.h"
#include "state/ClientGlobalData.h"
#include "state/platform/Auth.h"
#include "ui/TimeManager.h"

#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/TempFolder.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class IntroPopupsTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        engine::Paths::SetPersistentDataPath(temp.Path());
        engine::Settings::OpenCurrent(temp.Path() / "settings.db");
        platform::DeviceServices::ResetForTest();
        platform::DeviceServices::SetQuitHandler([this] { ++quits; });
        RegisterStartupViews();
        for (const char* key : {"Intro_Agree_Popup", "Intro_Check_Popup", "Intro_PermissionAllowed_Popup"}) {
            PreloadFile(key);
        }
        // The English texts and the "lang=en" address expected below rest on this; a test that
        // wants Korean changes it itself.
        ClientGlobalData::Instance()->_langType = Define::LangType::EN;
        language = 1;
    }

    void TearDown() override {
        ServerDefine::VersionTimeInfo.reset();
        ServerDefine::MaintenanceInfo.reset();
        // The instance may be missing by now, so it is checked here; SignIn has no such check and
        // needs it to exist.
        if (Platform::Auth* auth = Platform::Auth::Instance()) {
            auth->AuthUser.reset();
        }
        // The handler set in SetUp captures this fixture, so it is replaced before the fixture
        // goes away.
        platform::DeviceServices::SetQuitHandler({});
        platform::DeviceServices::ResetForTest();
        uitest::MessageBoxTest::TearDown();
        // The settings file lies in temp, so it is closed before temp is destroyed with the
        // fixture.
        engine::Settings::CloseCurrent();
        engine::Paths::SetPersistentDataPath({});
    }

    // The id ends up in the settings key of the agreement: after SignIn(4321) the popup stores its
    // flag under "Agreement_4321".
    void SignIn(std::int64_t id) {
        auto account = std::make_shared<Qorvel::AccountInfo>();
        account->Id = id;
        Platform::Auth::Instance()->AuthUser = account;
    }

    // Publishes a server time and a window that has been running since midnight. The countdown
    // starts from end minus now, so 10:00:00 and 11:02:05 leave 3725 seconds. Both texts must be
    // ones that DateTime::Parse accepts, as the results are dereferenced unchecked. The order of
    // contents matters, because the popup picks its message by position.
    void Maintenance(const std::string& now, const std::string& end, std::vector<std::string> contents = {},
                     bool bypass = false) {
        ServerDefine::VersionTimeInfo = VersionTimeInfo{*engine::DateTime::Parse(now)};
        MaintenanceInfo info;
        info.startTime = *engine::DateTime::Parse("2026-05-01T00:00:00Z");
        info.endTime = *engine::DateTime::Parse(end);
        for (std::string& content : contents) {
            info.messages.push_back({"", std::move(content)});
        }
        info.isBypass = bypass;
        ServerDefine::MaintenanceInfo = info;
    }

    // A popup that is on its way out may still be found on the stack, so null and WillBeHide both
    // count as closed.
    static bool Open(const UIViewController* view) { return view && !view->WillBeHide; }

    testsupport::TempFolder temp;
    int quits = 0;
};

TEST_F(IntroPopupsTest, TemplatesBindAndStayOnScreenAtThreeSizes) {
    // The matcher prints whatever the check returned, so a failure shows the findings themselves.
    // Intro_Root is checked here too, though only the three popups are opened below.
    EXPECT_THAT(testsupport::CheckViewTemplates(
                    QORVEL_SOURCE_DIR "/assets/views",
                    {"Intro_Agree_Popup", "Intro_Check_Popup", "Intro_PermissionAllowed_Popup", "Intro_Root"}),
                ::testing::IsEmpty());

    // The window is published before the popups open, as the maintenance popup takes its time and
    // message from it.
    Maintenance("2026-05-01T10:00:00Z", "2026-05-01T11:00:00Z", {"점검", "Down"});
    std::vector<UIViewController*> views;
    auto* agree = ui->PushPopup<IntroAgreePopup>();
    ASSERT_NE(agree, nullptr);
    agree->Setup({});
    auto* check = ui->PushPopup<IntroCheckPopup>();
    ASSERT_NE(check, nullptr);
    check->Setup(nullptr);
    auto* permission = ui->PushPopup<IntroPermissionAllowedPopup>();
    ASSERT_NE(permission, nullptr);
    permission->Setup({});
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        // No frame runs between the resize and the reads, so the rectangles must already follow
        // the new size.
        engine::Screen::SetSize(width, height);
        for (UIViewController* view : std::vector<UIViewController*>{agree, check, permission}) {
            const engine::Rect screen = view->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
            const engine::Rect frame = view->Owner()->Find("Frame")->GetComponent<engine::RectTransform>()->WorldRect();
            // The frame has to lie inside the view's own rectangle on all four sides; touching an
            // edge is allowed.
            EXPECT_GE(frame.x, screen.x) << view->Owner()->Name() << " " << width;
            EXPECT_LE(frame.x + frame.width, screen.x + screen.width) << view->Owner()->Name() << " " << width;
            EXPECT_GE(frame.y, screen.y) << view->Owner()->Name() << " " << width;
            EXPECT_LE(frame.y + frame.height, screen.y + screen.height) << view->Owner()->Name() << " " << width;
        }
    }
}

// Pressing start with nothing ticked turns both marks on at once, but the callback and the stored
// flag wait for the delay, which leaves the marks visible for a moment.
TEST_F(IntroPopupsTest, StartWithoutTicksShowsBothThenAgreesAfterATenthOfASecond) {
    SignIn(4321);
    int called = 0;
    auto* popup = ui->PushPopup<IntroAgreePopup>();
    ASSERT_NE(popup, nullptr);
    popup->Setup([&] { ++called; });
    Run(uitest::kClipFrames);
    ASSERT_TRUE(Shown(popup, "Frame/Agree/Off"));

    popup->OnClickStart();
    EXPECT_TRUE(popup->isCheckAgree);
    EXPECT_TRUE(popup->isCheckPush);
    EXPECT_TRUE(Shown(popup, "Frame/Agree/On"));
    EXPECT_FALSE(Shown(popup, "Frame/Agree/Off"));
    EXPECT_TRUE(Shown(popup, "Frame/Push/On"));
    popup->OnClickStart(); // ignored while the start waits

    Run(5); // 5/64 s < 0.1 s
    EXPECT_EQ(called, 0);
    EXPECT_EQ(engine::Settings::Current().GetInt("Agreement_4321", 0), 0);
    // Eight frames in all make 8/64 s = 0.125 s, which is past the delay of 0.1 s.
    Run(3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(engine::Settings::Current().GetInt("Agreement_4321", 0), 1);
    // The stack is asked again instead of using the old pointer, since the popup has closed itself
    // by now.
    EXPECT_FALSE(Open(ui->FindPopup<IntroAgreePopup>()));
    // A second start, left over from the press that had to be ignored, would raise the count
    // within these frames.
    Run(20);
    EXPECT_EQ(called, 1);
}

TEST_F(IntroPopupsTest, StartWithBothTicksAgreesInTheSameFrame) {
    SignIn(7);
    int called = 0;
    auto* popup = ui->PushPopup<IntroAgreePopup>();
    popup->Setup([&] { ++called; });
    popup->OnClickAgree(true);
    popup->OnClickPush(true);
    EXPECT_TRUE(Shown(popup, "Frame/Push/On"));
    // With both marks already set there is nothing to wait for: the callback and the stored flag
    // are checked without running a frame.
    popup->OnClickStart();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(engine::Settings::Current().GetInt("Agreement_7", 0), 1);
}

TEST_F(IntroPopupsTest, TheTermsPagesCarryTheLanguage) {
    auto* popup = ui->PushPopup<IntroAgreePopup>();
    popup->Setup({});
    popup->OnClickAgreeURL();
    // Only the last call is looked at, so the check has to follow its own press. The host is left
    // open and just the page and the language are compared.
    EXPECT_THAT(platform::DeviceServices::Book().LastArguments("OpenURL"),
                ::testing::ElementsAre(::testing::EndsWith("/agreement?lang=en")));
    // The popup is not set up again, so the second address proves that the language is read at
    // each press.
    ClientGlobalData::Instance()->_langType = Define::LangType::KR;
    popup->OnClickPushURL();
    EXPECT_THAT(platform::DeviceServices::Book().LastArguments("OpenURL"),
                ::testing::ElementsAre(::testing::EndsWith("/provision?lang=ko")));
}

TEST_F(IntroPopupsTest, TheCountdownShowsHoursMinutesAndSeconds) {
    Maintenance("2026-05-01T10:00:00Z", "2026-05-01T11:02:05Z");
    auto* popup = ui->PushPopup<IntroCheckPopup>();
    popup->Setup(nullptr);
    // One frame takes 1/64 s, and the text must still show the full 3725 s = 1 h + 2 min + 5 s.
    Run(1);
    EXPECT_EQ(popup->TextTime()->GetText(), "Remaining time : 01:02:05");
    // The false selects Korean. The same number of seconds gives the same padded digits, and only
    // the words in front change.
    EXPECT_EQ(IntroCheckPopup::RemainingText(3725, false), "남은 시간 : 01:02:05");
}

// One row of the message table. Name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores; Shown is the text expected for Contents.
struct MessageCase {
    const char* Name;
    std::vector<std::string> Contents;
    bool English;
    const char* Shown;
};

// The base already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class IntroMessageTest : public IntroPopupsTest, public ::testing::WithParamInterface<MessageCase> {};

// English takes the second entry and Korean the first. With a single entry English falls back to
// the first, so {"점검"} gives "점검", and an empty list gives an empty text. MessageText reads the
// published window, so no popup is opened.
TEST_P(IntroMessageTest, TheMessageIsPickedByPosition) {
    const MessageCase& c = GetParam();
    Maintenance("2026-05-01T10:00:00Z", "2026-05-01T11:00:00Z", c.Contents);
    EXPECT_EQ(IntroCheckPopup::MessageText(c.English), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, IntroMessageTest,
                         ::testing::Values(MessageCase{"EnglishSecond", {"점검", "Down"}, true, "Down"},
                                           MessageCase{"KoreanFirst", {"점검", "Down"}, false, "점검"},
                                           MessageCase{"EnglishWithOneEntry", {"점검"}, true, "점검"},
                                           MessageCase{"EnglishWithNone", {}, true, ""},
                                           MessageCase{"KoreanWithNone", {}, false, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Opened by the periodic check during play: the window's end shows the quit box.
TEST_F(IntroPopupsTest, WithoutAParentTheEndOfTheWindowQuitsThroughABox) {
    // The text is put in before the window ends, so that the box can be recognised by it.
    strings["OK팝업_점검시간앱종료"] = "The maintenance is over; the game will close.";
    Maintenance("2026-05-01T10:00:00Z", "2026-05-01T10:00:02Z");
    auto* popup = ui->PushPopup<IntroCheckPopup>();
    popup->Setup(nullptr);
    // 64 frames are one second of the two-second window.
    Run(64);
    EXPECT_EQ(ui->FindPopup<MessageBoxConfirm>(), nullptr) << "one second left";
    // 80 more frames make 144/64 s = 2.25 s, past the end of the window.
    Run(80);
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textMessage->GetText(), "The maintenance is over; the game will close.");
    // The box alone must not quit; the handler runs only once OK is pressed.
    EXPECT_EQ(quits, 0);
    box->Click_OK();
    EXPECT_EQ(quits, 1);
}

TEST_F(IntroPopupsTest, OkQuitsUnlessTheWindowIsBypassedDuringTheIntro) {
    Maintenance("2026-05-01T10:00:00Z", "2026-05-01T11:00:00Z", {}, true);
    auto* popup = ui->PushPopup<IntroCheckPopup>();
    popup->Setup(nullptr); // no intro controller: OK quits even with a bypass
    popup->OnClickOK();
    EXPECT_EQ(quits, 1);
}

TEST_F(IntroPopupsTest, PermissionGrantedBeforeTheRequestOnlyArmsThePopup) {
    platform::DeviceServices::SetPermissionGranted("android.permission.READ_EXTERNAL_STORAGE", true);
    int completed = 0;
    auto* popup = ui->PushPopup<IntroPermissionAllowedPopup>();
    popup->Setup([&] { ++completed; });
    EXPECT_EQ(popup->TextDesc1()->GetText(),
              "We need ypur permission to save game update files to your external storage");
    popup->PressBtnCapture();
    // Frames are run so that a completion arriving late would show up in the checks below.
    Run(3);
    EXPECT_TRUE(popup->onCheck);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Open(ui->FindPopup<IntroPermissionAllowedPopup>()));
    EXPECT_EQ(platform::DeviceServices::Book().Count("RequestUserPermission"), 0);

    // The first press left onCheck set, so this one completes and closes within the call, without
    // a frame in between.
    popup->PressBtnCapture();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Open(ui->FindPopup<IntroPermissionAllowedPopup>()));
}

TEST_F(IntroPopupsTest, PermissionGrantedByTheSystemDialogCompletes) {
    int completed = 0;
    auto* popup = ui->PushPopup<IntroPermissionAllowedPopup>();
    popup->Setup([&] { ++completed; });
    popup->PressBtnCapture();
    Run(30);
    EXPECT_EQ(platform::DeviceServices::Book().Count("RequestUserPermission"), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Open(ui->FindPopup<IntroPermissionAllowedPopup>()));
}

TEST_F(IntroPopupsTest, ARefusedPermissionLeadsToTheSettingsAndChecksAgainOnTheNextPress) {
    // Queues a single refusal: the first request uses it up, and the second one gets the default
    // answer.
    platform::DeviceServices::Book().Push("RequestUserPermission", {platform::Outcome::Cancel});
    int completed = 0;
    auto* popup = ui->PushPopup<IntroPermissionAllowedPopup>();
    popup->Setup([&] { ++completed; });
    popup->PressBtnCapture();
    Run(30);
    EXPECT_EQ(completed, 0);
    // The flag must stay off after a refusal; if it were set, the next press could complete
    // without asking again.
    EXPECT_FALSE(popup->onCheck);
    MessageBoxConfirm* box = ui->FindPopup<MessageBoxConfirm>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textMessage->GetText(), "If you do not allow permission, you will not be able to play the game.");
    box->Click_OK();
    EXPECT_EQ(platform::DeviceServices::Book().Count("OpenSettings"), 1);
    // OK opens the settings but leaves the popup in place, so there is still a button to press
    // afterwards.
    EXPECT_TRUE(Open(ui->FindPopup<IntroPermissionAllowedPopup>()));

    popup->PressBtnCapture(); // the default script grants it this time
    Run(30);
    EXPECT_EQ(platform::DeviceServices::Book().Count("RequestUserPermission"), 2);
    EXPECT_EQ(completed, 1);
}

} // namespace
