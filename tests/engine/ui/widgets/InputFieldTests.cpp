/*
 * Drives an InputField through a UiTestScene: taps, key events, typed text and composition go into
 * Ui.Events, and Ui.Frame() lets the field act on them. The fixture gives the field a label and a
 * placeholder and records its change and end-edit reports in Changes and Ends, which tests compare
 * with the text, caret and selection. Typing needs Focus() or ActivateInputField() first, since an
 * unfocused field ignores text. Content rules run as a table, and a subclass shows key handling
 * being replaced.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/input/UiTestScene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::InputField;
using engine::KeyCode;
using engine::KeyModifiers;
using engine::Rect;

namespace {

class InputFieldTest : public ::testing::Test {
protected:
    // Label and placeholder are children of the field's node, so copying that node copies them
    // too. The field covers x 100 to 400 and y 100 to 140; tap positions in the tests rely on
    // this.
    InputFieldTest() {
        auto* node = uitest::MakeBox("Field", Ui.Root, Rect{100, 100, 300, 40});
        Field = node->AddComponent<InputField>();
        Label = uitest::MakeNode("Text", node, Rect{0, 0, 300, 40})->AddComponent<engine::Text>();
        Hint = uitest::MakeNode("Placeholder", node, Rect{0, 0, 300, 40})->AddComponent<engine::Text>();
        Hint->SetText("Enter a name");
        Field->SetTextComponent(Label);
        Field->SetPlaceholder(Hint);
        Field->OnValueChanged.AddListener([this](const std::string& t) { Changes.push_back(t); });
        Field->OnEndEdit.AddListener([this](const std::string& t) { Ends.push_back(t); });
    }
    // Taps near the right end, past any short text. A failed ASSERT here leaves only this helper,
    // so the calling test would still run on.
    void Focus() {
        Ui.Tap({390, 120});
        ASSERT_TRUE(Field->IsFocused());
    }
    // Sends the whole string as one input event; the field takes it apart into characters itself.
    void Type(const std::string& text) {
        Ui.Events.TextInput(text);
        Ui.Frame();
    }
    // Press and release both come before the frame, so one call counts as one key stroke and no
    // key stays held for the next.
    void Key(KeyCode key, KeyModifiers mods = KeyModifiers::None) {
        Ui.Events.KeyDown(key, mods);
        Ui.Events.KeyUp(key);
        Ui.Frame();
    }

    // Declared before the scene: tearing the scene down ends the edit and reports it.
    std::vector<std::string> Changes;
    std::vector<std::string> Ends;
    uitest::UiTestScene Ui;
    InputField* Field = nullptr;
    engine::Text* Label = nullptr;
    engine::Text* Hint = nullptr;
};

TEST_F(InputFieldTest, TapFocusesAndTypingEditsWithAReportPerCharacter) {
    Focus();
    EXPECT_EQ(Ui.Events.CurrentSelected(), Field->Owner());
    EXPECT_TRUE(Ui.Events.TextInputActive());
    Type("ab");
    Type("c");
    EXPECT_EQ(Field->GetText(), "abc");
    EXPECT_EQ(Changes, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(Field->CaretPosition(), 3);
    EXPECT_EQ(Label->GetText(), "abc");
    EXPECT_FALSE(Hint->Enabled());
}

TEST_F(InputFieldTest, TextIsIgnoredWithoutFocus) {
    Type("abc");
    EXPECT_EQ(Field->GetText(), "");
    EXPECT_TRUE(Hint->Enabled());
}

TEST_F(InputFieldTest, FocusSelectsEverythingAndTypingReplacesIt) {
    // Set before focusing, as the selection covers what the field holds at that moment: anchor 0,
    // focus 3.
    Field->SetText("old");
    Focus();
    EXPECT_EQ(Field->SelectionAnchorPosition(), 0);
    EXPECT_EQ(Field->SelectionFocusPosition(), 3);
    Type("n");
    EXPECT_EQ(Field->GetText(), "n");
    Field->DeactivateInputField();
    // Changed between two activations because select-all is applied on gaining focus. Without it
    // the caret lands after the text, at 1 for "n".
    Field->SetOnFocusSelectAll(false);
    Field->ActivateInputField();
    EXPECT_FALSE(Field->HasSelection());
    EXPECT_EQ(Field->CaretPosition(), 1);
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    Field->SetCharacterLimit(5);
    Focus();
    Type("abcdefg");
    EXPECT_EQ(Field->GetText(), "abcde");
    // Seven syllables of three UTF-8 bytes each: the limit of 5 keeps five syllables, which are 15
    // bytes. Counting bytes would cut the second syllable apart.
    Field->SetText("가나다라마바사");
    EXPECT_EQ(Field->GetText(), "가나다라마");
    Field->SelectAll();
    Type("x"); // a full field still takes a character that replaces the selection
    EXPECT_EQ(Field->GetText(), "x");
    // Stored as "12345" under the limit of 5. Lowering the limit to 3 then trims the existing text
    // to "123" and reports it as a change.
    Field->SetText("123456");
    Field->SetCharacterLimit(3);
    EXPECT_EQ(Field->GetText(), "123");
    EXPECT_EQ(Changes.back(), "123");
}

// Typed goes in, Text is what the field should store and Shown what it should display; the last
// two differ only for masked types. Name becomes part of the test name, so it must be unique and
// free of spaces and punctuation.
struct ContentCase {
    const char* Name;
    InputField::ContentType Type;
    std::string Typed;
    std::string Text;
    std::string Shown;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ContentTypeTest : public InputFieldTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentTypeTest, TypedCharactersFollowTheRule) {
    const ContentCase& c = GetParam();
    Field->SetContentType(c.Type);
    Focus();
    Type(c.Typed);
    EXPECT_EQ(Field->GetText(), c.Text);
    EXPECT_EQ(Field->DisplayText(), c.Shown);
    // Text set by code follows the same rule.
    Field->SetText("");
    // The field was emptied first because typing had already left c.Text in it, and the check
    // below could then pass without SetText filtering anything.
    Field->SetText(c.Typed);
    EXPECT_EQ(Field->GetText(), c.Text);
}

// Integer keeps only a leading minus and digits, so "-12-3a4.5" gives "-12345". Decimal also keeps
// the first dot: "1.2.3-x" gives "1.23". Name capitalises word starts, lowers the rest and drops
// the doubled space and the trailing apostrophes. Email drops the second dot in a row, the second
// @ and the Hangul. Password stores everything and Pin only digits, both shown as one star per
// character.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentTypeTest,
    ::testing::Values(ContentCase{"Standard", InputField::ContentType::Standard, "a <b> 가!", "a <b> 가!", "a <b> 가!"},
                      ContentCase{"Integer", InputField::ContentType::IntegerNumber, "-12-3a4.5", "-12345", "-12345"},
                      ContentCase{"Decimal", InputField::ContentType::DecimalNumber, "1.2.3-x", "1.23", "1.23"},
                      ContentCase{"Alphanumeric", InputField::ContentType::Alphanumeric, "ab_1 가Z", "ab1Z", "ab1Z"},
                      ContentCase{"Name", InputField::ContentType::Name, "john o'neil  sMITH''", "John O'neil Smith",
                                  "John O'neil Smith"},
                      ContentCase{"NameInHangul", InputField::ContentType::Name, "홍 길동", "홍 길동", "홍 길동"},
                      ContentCase{"Email", InputField::ContentType::EmailAddress, "a..b@@c.d!#가", "a.b@c.d!#",
                                  "a.b@c.d!#"},
                      ContentCase{"Password", InputField::ContentType::Password, "pw 1", "pw 1", "****"},
                      ContentCase{"Pin", InputField::ContentType::Pin, "12a-3", "123", "***"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputFieldTest, MinusOnlyGoesFirst) {
    Field->SetContentType(InputField::ContentType::IntegerNumber);
    Focus();
    Type("12");
    // The sign is accepted only at position 0; typed at the end of "12" it would be dropped.
    Key(KeyCode::Home);
    Type("-");
    EXPECT_EQ(Field->GetText(), "-12");
    Type("5"); // the caret is after the sign now
    EXPECT_EQ(Field->GetText(), "-512");
    Key(KeyCode::Home);
    Type("7"); // nothing goes before the sign
    EXPECT_EQ(Field->GetText(), "-512");
}

TEST_F(InputFieldTest, EditingKeys) {
    Focus();
    Type("hello world");
    Key(KeyCode::Backspace);
    EXPECT_EQ(Field->GetText(), "hello worl");
    // Jumps to the start of the word: from 10 to 6 in "hello worl". One more step left puts the
    // caret at 5, before the space, which Delete then removes.
    Key(KeyCode::LeftArrow, KeyModifiers::Control);
    EXPECT_EQ(Field->CaretPosition(), 6);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Delete);
    EXPECT_EQ(Field->GetText(), "helloworl");
    // Shift moves the focus end and leaves the anchor at 5. The range 3 to 5 covers "lo" of
    // "helloworl", so typing P gives "helPworl".
    Key(KeyCode::LeftArrow, KeyModifiers::Shift);
    Key(KeyCode::LeftArrow, KeyModifiers::Shift);
    EXPECT_EQ(Field->SelectionAnchorPosition(), 5);
    EXPECT_EQ(Field->SelectionFocusPosition(), 3);
    Type("P");
    EXPECT_EQ(Field->GetText(), "helPworl");
    Key(KeyCode::End);
    EXPECT_EQ(Field->CaretPosition(), 8);
    // On this single line Up goes to the start and Down to the end, here 8.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Field->CaretPosition(), 0);
    Key(KeyCode::DownArrow, KeyModifiers::Shift);
    EXPECT_EQ(Field->SelectionAnchorPosition(), 0);
    EXPECT_EQ(Field->SelectionFocusPosition(), 8);
    Key(KeyCode::RightArrow); // collapses the selection to its end
    EXPECT_FALSE(Field->HasSelection());
    Key(KeyCode::A, KeyModifiers::Control);
    Key(KeyCode::Backspace);
    EXPECT_EQ(Field->GetText(), "");
    EXPECT_TRUE(Hint->Enabled());
}

TEST_F(InputFieldTest, ReturnFinishesAndTheRestOfTheFrameIsNotTyped) {
    Focus();
    // All three events share one frame and are handled in order: Return ends the edit after "a",
    // so "b" finds no active edit.
    Ui.Events.TextInput("a");
    Ui.Events.KeyDown(KeyCode::Return);
    Ui.Events.TextInput("b");
    Ui.Frame();
    EXPECT_EQ(Field->GetText(), "a");
    EXPECT_FALSE(Field->IsFocused());
    EXPECT_FALSE(Ui.Events.TextInputActive());
    EXPECT_EQ(Ends, (std::vector<std::string>{"a"}));
    Type("c");
    EXPECT_EQ(Field->GetText(), "a") << "still selected but no longer focused";
}

TEST_F(InputFieldTest, EscapeRestoresTheTextItHadWhenFocused) {
    Field->SetText("keep");
    Focus();
    // Replaces "keep", which focusing had selected. Escape must bring it back before the end
    // report goes out, as Ends holds "keep" and not "x".
    Type("x");
    Key(KeyCode::Escape);
    EXPECT_EQ(Field->GetText(), "keep");
    EXPECT_EQ(Ends, (std::vector<std::string>{"keep"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsEditing) {
    Focus();
    Type("hi");
    Ui.Tap({900, 700});
    EXPECT_FALSE(Field->IsFocused());
    EXPECT_EQ(Ends, (std::vector<std::string>{"hi"}));
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretUntilCommitted) {
    Focus();
    Type("ab");
    // Puts the caret between a and b, so the composition has to appear inside the label's text,
    // while GetText() stays "ab" until the commit.
    Key(KeyCode::LeftArrow);
    Ui.Events.Composition("ㅎ");
    Ui.Frame();
    EXPECT_EQ(Field->GetText(), "ab");
    EXPECT_EQ(Field->CompositionString(), "ㅎ");
    EXPECT_EQ(Label->GetText(), "aㅎb");
    // An updated composition and its commit arrive in the same frame; the committed syllable must
    // replace the composition, not be added to it.
    Ui.Events.Composition("하");
    Ui.Events.TextInput("한");
    Ui.Frame();
    EXPECT_EQ(Field->GetText(), "a한b");
    EXPECT_EQ(Label->GetText(), "a한b");
    Field->DeactivateInputField();
    Ui.Events.Composition("ㄱ");
    Ui.Frame();
    EXPECT_EQ(Field->CompositionString(), "") << "only a focused field composes";
}

TEST_F(InputFieldTest, PressOnAFocusedFieldPlacesTheCaret) {
    Focus();
    Type("abcdef");
    // The default metric gives 7 pixels per character at size 14; the text starts at x 100.
    Ui.Tap({100 + 7 * 2 + 1, 120});
    // The press is 15 pixels in, nearer to the boundary at 14 than to the one at 21. The next one,
    // at 19, is past the midpoint of 17.5 and goes to 3.
    EXPECT_EQ(Field->CaretPosition(), 2);
    EXPECT_FALSE(Field->HasSelection());
    Ui.Tap({100 + 7 * 2 + 5, 120});
    EXPECT_EQ(Field->CaretPosition(), 3);
}

TEST_F(InputFieldTest, NotInteractableFieldCannotBeFocused) {
    Field->SetInteractable(false);
    Ui.Tap({390, 120});
    // Activation from code must be refused as well as the tap.
    Field->ActivateInputField();
    EXPECT_FALSE(Field->IsFocused());
}

// A console line: the arrows are the panel's, everything else edits as usual.
class ConsoleField : public InputField {
protected:
    EditState KeyPressed(const engine::KeyEvent& event) override {
        // Continue keeps the edit going without touching the caret. The base class would move it
        // to the start on Up and to the end on Down.
        if (event.Key == KeyCode::UpArrow || event.Key == KeyCode::DownArrow) {
            return EditState::Continue;
        }
        return InputField::KeyPressed(event);
    }
};

TEST_F(InputFieldTest, SubclassTakesKeyHandlingOver) {
    auto* node = uitest::MakeBox("Console", Ui.Root, Rect{100, 300, 300, 40});
    auto* console = node->AddComponent<ConsoleField>();
    console->ActivateInputField();
    Ui.Events.TextInput("help");
    Ui.Events.KeyDown(KeyCode::LeftArrow);
    // LeftArrow has moved the caret from 4 to 3; if Up reached the base class it would end at 0.
    Ui.Events.KeyDown(KeyCode::UpArrow);
    Ui.Frame();
    EXPECT_EQ(console->GetText(), "help");
    EXPECT_EQ(console->CaretPosition(), 3);
    Ui.Events.KeyDown(KeyCode::Return);
    Ui.Frame();
    EXPECT_FALSE(console->IsFocused());
}

TEST_F(InputFieldTest, CopyHasTheTextButNotTheFocus) {
    Field->SetText("copy me");
    Focus();
    // Copied while the original is focused, to show that the text is carried over but the editing
    // state is not. The copy must also refer to its own label, or it would write into the
    // original's.
    auto* copy = engine::SceneObject::Instantiate(*Field->Owner(), Ui.Root)->GetComponent<InputField>();
    EXPECT_EQ(copy->GetText(), "copy me");
    EXPECT_FALSE(copy->IsFocused());
    EXPECT_NE(copy->TextComponent(), Label);
    EXPECT_EQ(copy->TextComponent()->Owner()->Parent(), copy->Owner());
}

} // namespace
