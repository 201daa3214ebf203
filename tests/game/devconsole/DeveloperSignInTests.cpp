// The developer sign-in pieces no screen opens: the current-user popup, the editor login window with its stored
// fields and Connect, and the text hash with libcrypto's SHA-256.

#include "game/devconsole/EditorLoginWindow.h"
#include "game/devconsole/User.h"
#include "state/platform/Auth.h"

#include "engine/Settings.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"

#include "app/views/MessageBoxTestSupport.h"
#include "support/ParamName.h"
#include "support/TempFolder.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Writes the high half of a byte before the low half, so 0xBA becomes "ba" and 32 bytes give 64
// characters. The letters are lower case because the result is compared as text with the expected
// digests.
std::string Hex(const std::array<std::uint8_t, 32>& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

// Name becomes the test's suffix through the lambda at the instantiation, so it must be unique
// within the suite and hold just letters, digits or underscores.
struct DigestCase {
    std::string Name;
    std::string Message;
    std::string Digest;
};

class Sha256Test : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Sha256Test, MatchesTheStandardsExample) {
    EXPECT_EQ(Hex(EditorLoginWindow::Sha256(GetParam().Message)), GetParam().Digest);
}

// The lengths exercise the padding around SHA-256's 64-byte blocks. "abc" fits in one block. The
// 56-character message needs a marker byte and an 8-byte length as well, 65 bytes in total, so it
// spills into a second block. A million bytes fill exactly 15625 blocks and leave the padding a
// block of its own.
INSTANTIATE_TEST_SUITE_P(
    Fips180_4, Sha256Test,
    ::testing::Values(DigestCase{"OneBlock", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                      DigestCase{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                                 "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                      DigestCase{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                      DigestCase{"MillionA", std::string(1000000, 'a'),
                                 "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const auto& info) { return info.param.Name; });

struct HashCase {
    std::string Name;
    std::string Text;
    std::int64_t Hash;
};

class Int64HashCodeTest : public ::testing::TestWithParam<HashCase> {};

TEST_P(Int64HashCodeTest, FoldsTheDigestOfTheUtf16Bytes) {
    EXPECT_EQ(EditorLoginWindow::GetInt64HashCode(GetParam().Text), GetParam().Hash);
}

// The non-ASCII texts tell UTF-16 from UTF-8 input: the three Hangul syllables take 6 bytes in
// UTF-16 but 9 in UTF-8, and the emoji is one code point stored as two UTF-16 units. Results are
// signed, so a negative hash is normal. Empty text is pinned to 0.
INSTANTIATE_TEST_SUITE_P(Texts, Int64HashCodeTest,
                         ::testing::Values(HashCase{"Empty", "", 0}, HashCase{"Abc", "abc", -173450430466873266},
                                           HashCase{"Hangul", "가나다", 7128406270553265017},
                                           HashCase{"SurrogatePair", "a😀", -6844039875057675061}),
                         [](const auto& info) { return info.param.Name; });

class DeveloperSignInTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        uitest::MessageBoxTest::SetUp();
        // Stored fields go to a database in this test's own temporary folder, so a value saved by
        // one test can't show up in another.
        engine::Settings::OpenCurrent(temp / "settings.db");
        RegisterDeveloperSignInViews();
        PreloadFile("MasterLogin_Popup");
        User::Instance().AccountSeq = 0;
    }
    void TearDown() override {
        // The signed-in user lives in a singleton, so it is dropped here or it would carry over
        // into the next test. Instance() can be null, hence the check.
        if (Platform::Auth* auth = Platform::Auth::Instance()) {
            auth->AuthUser.reset();
        }
        User::Instance().AccountSeq = 0;
        uitest::MessageBoxTest::TearDown();
        // The folder is a member of the fixture and is destroyed after TearDown returns, so the
        // database is closed before its folder goes.
        engine::Settings::CloseCurrent();
    }

    // Loads the window from its JSON, places it in the scene and runs one frame. An empty
    // `servers` keeps the window's own host list. Returns null if the template fails to load,
    // which is also recorded as a failure, or if the component is missing, so callers assert on
    // the result before using it.
    EditorLoginWindow* OpenWindow(std::vector<std::string> servers = {}) {
        auto loaded =
            engine::ViewTemplate::Load(QORVEL_SOURCE_DIR "/assets/views/EditorLoginWindow.json", "EditorLoginWindow");
        if (!loaded) {
            ADD_FAILURE() << loaded.ErrorText();
            return nullptr;
        }
        window = loaded.Value();
        // Under a stack root: a screen canvas that catches the pointer.
        engine::SceneObject* object = window->Instantiate(root->Find("StackNormal"));
        auto* editor = object ? object->GetComponent<EditorLoginWindow>() : nullptr;
        if (editor && !servers.empty()) {
            // Must come before the frame below, after which the tests read the dropdown.
            editor->serverHostList = std::move(servers);
        }
        Run(1);
        return editor;
    }

    // A press and release on the centre of `node`, handled in one frame.
    void TapNode(engine::SceneObject* node) {
        // A failed ASSERT leaves just this helper. The calling test is marked as failed but
        // carries on with its next line.
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy());
        const engine::Vector2 centre = node->GetComponent<engine::RectTransform>()->WorldRect().Center();
        events.PointerDown(centre);
        events.PointerUp(centre);
        Run(1);
    }

    testsupport::TempFolder temp;
    std::shared_ptr<const engine::ViewTemplate> window;
};

TEST_F(DeveloperSignInTest, TemplatesBindAndFitThePhoneScreens) {
    EXPECT_THAT(
        testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"MasterLogin_Popup", "EditorLoginWindow"}),
        ::testing::IsEmpty());
    auto* popup = ui->PushPopup<MasterLogin_Popup>();
    ASSERT_NE(popup, nullptr);
    Run(1);
    testsupport::ExpectFitsPhoneScreens(popup->Owner(), "MasterLogin_Popup");
    EditorLoginWindow* editor = OpenWindow();
    ASSERT_NE(editor, nullptr);
    testsupport::ExpectFitsPhoneScreens(editor->Owner(), "EditorLoginWindow");
    const engine::Vector2 size = editor->Owner()->Find("Area")->GetComponent<engine::RectTransform>()->SizeDelta();
    EXPECT_EQ(size.x, 400);
    EXPECT_EQ(size.y, 300);
}

TEST_F(DeveloperSignInTest, MasterLoginShowsTheUserIdAtTheCentreAndConfirmNeedsText) {
    auto account = std::make_shared<Qorvel::AccountInfo>();
    // This is 2^53 + 1, which a double can't represent: an id that passed through one would show
    // as 9007199254740992.
    account->Id = 9007199254740993;
    Platform::Auth::Instance()->AuthUser = account;
    auto* popup = ui->PushPopup<MasterLogin_Popup>();
    ASSERT_NE(popup, nullptr);
    Run(1);
    auto* frame = popup->Owner()->Find("MasterLoginRoot")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(frame->AnchoredPosition().x, 0);
    EXPECT_EQ(frame->AnchoredPosition().y, 0);
    EXPECT_EQ(popup->MasterIdField()->GetText(), "9007199254740993");

    popup->MasterIdField()->SetText("");
    Tap(popup, "MasterLoginRoot/BtnConfirm");
    // Waits as long as the accepted case below, where the popup is gone by then, so a popup that
    // was merely still closing would not pass as open.
    Run(uitest::kClipFrames);
    EXPECT_EQ(ui->FindPopup<MasterLogin_Popup>(), popup) << "an empty field keeps it open";

    popup->MasterIdField()->SetText("17");
    Tap(popup, "MasterLoginRoot/BtnConfirm");
    Run(uitest::kClipFrames);
    EXPECT_EQ(ui->FindPopup<MasterLogin_Popup>(), nullptr);
}

TEST_F(DeveloperSignInTest, ATapOnTheFieldPlaysLoginUp) {
    auto* popup = ui->PushPopup<MasterLogin_Popup>();
    ASSERT_NE(popup, nullptr);
    Run(1);
    auto* clips = popup->Owner()->Find("MasterLoginRoot")->GetComponent<engine::Animation>();
    ASSERT_NE(clips, nullptr);
    // Checked before the tap, so the later expectation proves that the tap started the clip and
    // not the opening of the popup.
    EXPECT_FALSE(clips->IsPlaying("Login_Up"));
    Tap(popup, "MasterLoginRoot/MasterId");
    EXPECT_TRUE(clips->IsPlaying("Login_Up"));
}

TEST_F(DeveloperSignInTest, TheWindowShowsAndStoresItsTwoFields) {
    // Stored before the window opens, since the field is expected to pick the value up on opening.
    engine::Settings::Current().SetString(EditorLoginWindow::AccountNameKey, "42");
    EditorLoginWindow* editor = OpenWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->AccountField()->GetText(), "42");
    ASSERT_EQ(editor->ServerChoice()->Options().size(), 1u);
    EXPECT_EQ(editor->ServerChoice()->Options()[0].Text, "127.0.0.1");
    EXPECT_EQ(editor->ServerChoice()->Value(), 0);
    // Showing the default choice must not write it: the key stays absent until a server is picked.
    EXPECT_FALSE(engine::Settings::Current().HasKey(EditorLoginWindow::SelectedServerKey)) << "default 0";

    // Changing the text is enough to store it; Connect is not pressed here.
    editor->AccountField()->SetText("77");
    EXPECT_EQ(engine::Settings::Current().GetString(EditorLoginWindow::AccountNameKey), "77");
}

TEST_F(DeveloperSignInTest, TheChosenServerIsStoredAndShownNextTime) {
    EditorLoginWindow* editor = OpenWindow({"127.0.0.1", "10.0.0.2"});
    ASSERT_NE(editor, nullptr);
    editor->ServerChoice()->SetValue(1);
    // The fallback of -1 tells a missing key apart from a stored index. What is saved is the
    // position in the list, not the host, so the second window gets the same two hosts for index 1
    // to mean the same server.
    EXPECT_EQ(engine::Settings::Current().GetInt(EditorLoginWindow::SelectedServerKey, -1), 1);
    EditorLoginWindow* again = OpenWindow({"127.0.0.1", "10.0.0.2"});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ServerChoice()->Value(), 1);
}

// Sequence is read just for accepted input; the rejected rows fill it with 0.
struct ConnectCase {
    std::string Name;
    std::string Typed;
    bool Accepted;
    std::int64_t Sequence;
};

// The fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EditorConnectTest : public DeveloperSignInTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(EditorConnectTest, ParsesASigned64BitNumberOrWarnsAndStays) {
    testsupport::LogCapture log;
    EditorLoginWindow* editor = OpenWindow();
    ASSERT_NE(editor, nullptr);
    // A starting value that no accepted row expects, so an accepted number must really overwrite
    // it and a rejected one must visibly leave it alone.
    User::Instance().AccountSeq = 5;
    editor->AccountField()->SetText(GetParam().Typed);
    TapNode(editor->Owner()->Find("Area/Connect"));
    if (GetParam().Accepted) {
        EXPECT_EQ(User::Instance().AccountSeq, GetParam().Sequence);
        EXPECT_FALSE(editor->Owner()->ActiveSelf());
        EXPECT_TRUE(
            log.HasInfo("AccountName: " + GetParam().Typed + " | SequenceID: " + std::to_string(GetParam().Sequence)));
    } else {
        EXPECT_EQ(User::Instance().AccountSeq, 5);
        EXPECT_TRUE(editor->Owner()->ActiveSelf());
        EXPECT_TRUE(log.HasWarning("AccountSeq 에 long타입 숫자만 입력하세요."));
    }
}

// The whole text has to be the number. "12x" and " 12" are refused, although a strtoll-style parse
// would skip the space or stop at the letter and yield 12. The largest signed 64-bit value passes,
// and one more is refused instead of being wrapped or clamped.
INSTANTIATE_TEST_SUITE_P(
    Typed, EditorConnectTest,
    ::testing::Values(ConnectCase{"Plain", "12", true, 12}, ConnectCase{"Negative", "-3", true, -3},
                      ConnectCase{"Largest", "9223372036854775807", true, INT64_MAX},
                      ConnectCase{"TrailingLetter", "12x", false, 0}, ConnectCase{"Empty", "", false, 0},
                      ConnectCase{"TooLarge", "9223372036854775808", false, 0}, ConnectCase{"Spaces", " 12", false, 0}),
    [](const auto& info) { return info.param.Name; });

} // namespace
