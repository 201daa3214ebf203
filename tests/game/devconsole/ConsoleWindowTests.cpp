// The console window made from its template, driven by injected keys, text and pointer events frame by frame:
// the command line with its suggestions and history, the log view's rows and scrolling, and the snapping.
#include "game/devconsole/DebugOverlays.h"
#include "game/devconsole/DevConsole.h"
#include "game/devconsole/StartupLines.h"
#include "game/devconsole/UIConsole.h"
#include "game/devconsole/UIConsoleDisplay.h"
#include "game/devconsole/UIInitSceneObject.h"
#include "game/devconsole/UISnapWindow.h"

#include "ui/InfiniteScroll.h"
#include "ui/UiWidgetReaders.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "game/devconsole/ConsoleTestWorld.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::KeyCode;
using ::testing::ElementsAre;

// Length of one frame in seconds. Frame counts turn into time through it: 120 frames are two
// seconds.
constexpr float kStep = 1.0f / 60.0f;

const DC::TypeInfo& WindowTestType() {
    static const DC::TypeInfo type{"WindowTest", nullptr, {}};
    return type;
}

class ConsoleWindowTest : public ::testing::Test {
protected:
    // The settings, screen size, asset root and widget readers are in place before Open builds the
    // window from its template. The core is reset before the command is added because one core
    // serves the whole program. A fatal failure here skips the test body but still runs TearDown.
    void SetUp() override {
        engine::Settings::OpenCurrent(Temp.Path() / "settings.db");
        engine::Screen::SetSize(1920, 1080);
        Catalog.SetAssetRoot(QORVEL_SOURCE_DIR "/assets");
        RegisterUiWidgetReaders();
        consoletest::ResetConsole();
        // A command with "add" past its start, to see the ordering by position.
        DC::DevConsole::Instance().AddCommand(
            "test.add", "late match", "",
            std::make_shared<const DC::Member>(
                DC::MethodMember{"Call", &WindowTestType(), true, {}, [](void*, const std::vector<DC::Value>&) {
                                     return std::optional<DC::Value>();
                                 }}));
        Open();
    }

    // Takes the world down in the opposite order: the window goes while its settings are still
    // open, and the test command is removed because the core outlives the fixture and refuses a
    // name it already has. Close copes with a window that was never made.
    void TearDown() override {
        Close();
        DC::DevConsole::Instance().RemoveCommand("test.add");
        consoletest::ResetConsole();
        engine::Settings::CloseCurrent();
        engine::Screen::Reset();
    }

    // The window from its template, shown with the debug key.
    void Open() {
        // Also called by a test to make a second window after Close. The search passes true to
        // include inactive objects, since the panel is hidden until the key press.
        canvas = DC::UIInitSceneObject::CreateConsoleCanvas();
        ASSERT_NE(canvas, nullptr);
        ASSERT_EQ(canvas->Name(), "ConsoleCanvas");
        panel = canvas->GetComponentInChildren<DC::UIConsole>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->Owner()->ActiveSelf()) << "the debug layer hides the window at wake";
        Press(KeyCode::F12);
        ASSERT_TRUE(panel->Owner()->ActiveInHierarchy());
        Eng.RunFrames(3, kStep); // the field takes the focus two frames after the panel shows
        ASSERT_TRUE(panel->inputField->IsFocused());
    }

    // Setting the pointer to null makes a second call do nothing, so a test may close the window
    // and TearDown may close again. The panel pointer is left as it was and must not be used until
    // Open has set it.
    void Close() {
        if (canvas) {
            engine::DestroyImmediate(canvas);
            canvas = nullptr;
        }
    }

    // One press takes two frames, one with the key down and one after its release. The release
    // lets the next Press of the same key count as a new one. Modifiers go with the key-down event
    // only; a test that holds a modifier sends that key itself.
    void Press(KeyCode key, engine::KeyModifiers modifiers = engine::KeyModifiers::None) {
        Events.KeyDown(key, modifiers);
        Eng.RunFrame(kStep);
        Events.KeyUp(key);
        Eng.RunFrame(kStep);
    }

    // Sends text, not key presses, to the field that has the focus. It adds to what is on the
    // line: "add" and then " " give "add ".
    void Type(const std::string& text) {
        Events.TextInput(text);
        Eng.RunFrame(kStep);
    }

    std::string Line() const { return panel->inputField->GetText(); }
    DC::UICommandSuggestion& List() const { return *panel->suggestion; }
    DC::UIConsoleDisplay& View() const { return *panel->display; }

    std::vector<std::string> ShownCommands() const {
        std::vector<std::string> names;
        for (int i = 0; i < List().GetCommandCount(); ++i) {
            names.push_back(List().Rows()[static_cast<std::size_t>(i)]->GetCommand());
        }
        return names;
    }

    // The log rows shown now, by the index they show.
    std::vector<DC::GameLogItem*> Rows() const {
        // False leaves out inactive rows, among them the hidden row template. A long log has rows
        // for only a part of its entries, so tests that need one entry look it up by the row
        // object's name, which is its index.
        std::vector<DC::GameLogItem*> rows;
        for (DC::GameLogItem* row : View().Scroll->Owner()->GetComponentsInChildren<DC::GameLogItem>(false)) {
            rows.push_back(row);
        }
        return rows;
    }

    testsupport::TempFolder Temp;
    testsupport::LogCapture Log;
    engine::Engine Eng;
    engine::EventSystem Events;
    engine::AssetCatalog Catalog;
    engine::SceneObject* canvas = nullptr;
    DC::UIConsole* panel = nullptr;
};

// Runs without the fixture, so it registers the widget readers and the console's components itself
// before the templates are checked. The check gives a list of problems, and an empty one passes.
TEST(ConsoleTemplatesTest, TheWindowAndItsRowLoadAndFitPhoneScreens) {
    RegisterUiWidgetReaders();
    DC::RegisterConsoleComponents();
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"ConsoleCanvas", "GameLogItem"}),
                ::testing::IsEmpty());
}

TEST_F(ConsoleWindowTest, TheWindowFitsPhoneScreens) {
    testsupport::ExpectFitsPhoneScreens(canvas, "ConsoleCanvas");
}

// Matches are ordered by where the text is found: "add" is at 0 in the names that begin with it
// and at 5 in "test.add". At least three names are needed so that the loop sees two that begin
// with it and the checks of rows 0 and 1 have rows to read.
TEST_F(ConsoleWindowTest, TypingShowsMatchingCommandsByPositionAndASpaceHidesThem) {
    Type("add");
    ASSERT_TRUE(List().IsActive());
    const std::vector<std::string> shown = ShownCommands();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.back(), "test.add") << "the match farthest from the start comes last";
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        EXPECT_EQ(shown[i].rfind("add", 0), 0u) << shown[i];
    }
    EXPECT_EQ(List().SelectedIndex(), 0);
    EXPECT_TRUE(List().Rows()[0]->IsChecked());
    EXPECT_FALSE(List().Rows()[1]->IsChecked());
    const DC::UICommandSuggestionItem* last = List().Rows()[shown.size() - 1];
    EXPECT_EQ(last->textCommand->GetText(), "test.add <color=#7F7F7F>\nlate match</color>");
    EXPECT_EQ(last->textDesc->GetText(), "static\nmethod");

    Type(" ");
    EXPECT_FALSE(List().IsActive());
    EXPECT_EQ(Line(), "add ");
}

// With n rows the selection goes from 0 to n-1 on Up, back to 0 on the first Down and to 1 on the
// second. Tab then replaces the typed text with that name and a space, ready for an argument.
TEST_F(ConsoleWindowTest, UpAndDownWrapAroundTheListAndTabTakesTheSelection) {
    Type("add");
    const std::vector<std::string> shown = ShownCommands();
    Press(KeyCode::UpArrow);
    EXPECT_EQ(List().GetSelectedCommand(), shown.back()) << "from the first row Up goes to the last";
    EXPECT_EQ(Line(), "add") << "Up leaves the text alone while the list shows";
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(List().GetSelectedCommand(), shown[1]);
    EXPECT_TRUE(List().Rows()[1]->IsChecked());
    EXPECT_FALSE(List().Rows()[0]->IsChecked());
    Press(KeyCode::Tab);
    EXPECT_EQ(Line(), shown[1] + " ");
    EXPECT_EQ(panel->inputField->CaretPosition(), static_cast<int>(Line().size()));
    EXPECT_FALSE(List().IsActive());
}

// The normalized position is 1 at the top and 0 at the bottom. It can only show a move when the
// content is taller than the view, hence the assertion before the first key.
TEST_F(ConsoleWindowTest, SelectingARowScrollsItIntoView) {
    Type("add");
    const int count = List().GetCommandCount();
    engine::ScrollRect* scroll = List().scrollRect;
    ASSERT_GT(scroll->Content()->Size().y, scroll->ViewRect()->Size().y) << "the list must be taller than its view";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    Press(KeyCode::UpArrow); // to the last row
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    Press(KeyCode::DownArrow); // wraps to the first
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(List().SelectedIndex(), 0);
    EXPECT_GT(count, 1);
}

// "font.si" fits one name, and Return runs that name instead of the text. Nothing is passed as an
// argument, so the required 'strSize' is missing, and the error proves that "font.si" was not
// handed over. The history keeps the name that ran.
TEST_F(ConsoleWindowTest, ReturnWithTheListShownRunsTheSelectedCommandAlone) {
    Type("font.si");
    ASSERT_THAT(ShownCommands(), ElementsAre("font.size"));
    Press(KeyCode::Return);
    EXPECT_THAT(DC::DevConsole::Instance().History().Data(), ElementsAre("font.size"));
    EXPECT_THAT(View().LogList(),
                ::testing::Contains("<color=#FF5959>Error : Parameter 'strSize' is required.</color>"))
        << "the selected name ran without the typed text";
    EXPECT_EQ(Line(), "");
    EXPECT_TRUE(panel->inputField->IsFocused()) << "the field keeps the focus for the next line";
    EXPECT_TRUE(View().autoScroll);
    EXPECT_FALSE(List().IsActive());
    EXPECT_EQ(Log.Count(engine::LogLevel::Exception, "Parameter 'strSize' is required."), 1);
}

// Up and Down have two jobs: they move the selection while the list shows and walk the history
// otherwise. Both typed lines contain a space, so the list is hidden when Return is pressed and
// the text itself runs.
TEST_F(ConsoleWindowTest, UpAndDownBrowseTheHistoryWhileTheListIsHidden) {
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Line(), "") << "an empty history gives an empty line";
    Type("help add");
    Press(KeyCode::Return);
    Type("fps.show True");
    Press(KeyCode::Return);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Line(), "fps.show True");
    // A recalled line must not open the list, or the next Up would move the selection instead of
    // reaching "help add".
    EXPECT_FALSE(List().IsActive());
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Line(), "help add");
    EXPECT_EQ(panel->inputField->CaretPosition(), 8);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Line(), "fps.show True");
}

TEST_F(ConsoleWindowTest, EscapeFirstHidesTheListThenEmptiesTheLine) {
    Type("clea");
    ASSERT_TRUE(List().IsActive());
    Press(KeyCode::Escape);
    EXPECT_FALSE(List().IsActive());
    EXPECT_EQ(Line(), "clea");
    EXPECT_TRUE(panel->inputField->IsFocused());
    Press(KeyCode::Escape);
    EXPECT_EQ(Line(), "");
}

TEST_F(ConsoleWindowTest, ClickingARowPutsItsNameOnTheLine) {
    Type("clea");
    ASSERT_TRUE(List().IsActive());
    DC::UICommandSuggestionItem* row = List().Rows()[0];
    const std::string name = row->GetCommand();
    // Fires the button directly, without a pointer event. Unlike Tab, a click puts the name on the
    // line without a space after it, and the field gets up to three frames to take the focus
    // again.
    row->Owner()->GetComponent<engine::Button>()->OnClick.Invoke();
    EXPECT_EQ(Line(), name);
    EXPECT_FALSE(List().IsActive());
    Eng.RunFrames(3, kStep);
    EXPECT_TRUE(panel->inputField->IsFocused());
    EXPECT_EQ(panel->inputField->CaretPosition(), static_cast<int>(name.size()));
}

// The first entry is the prompt written when the console starts. The empty Write adds no row, so
// two more lines make three entries.
TEST_F(ConsoleWindowTest, LinesBecomeRowsAndFontSizeResizesThoseThatExist) {
    DC::UIConsoleDisplay& view = View();
    view.Write("");
    view.Write("first");
    view.WriteWarning("second");
    Eng.RunFrame(kStep);
    std::vector<std::string> shown;
    for (DC::GameLogItem* row : Rows()) {
        shown.push_back(row->textLog->GetText());
        EXPECT_EQ(row->textLog->FontSize(), 30);
    }
    EXPECT_THAT(shown, ElementsAre("> ", "first", "<color=#FFD933>Warning : second</color>"));
    EXPECT_EQ(view.Scroll->ItemCount(), 3);

    for (int i = 0; i < 200; ++i) {
        view.Write("more " + std::to_string(i));
    }
    Eng.RunFrame(kStep);
    // Run without the echo and "OK" lines: a line written refills the rows in the view's own size.
    ASSERT_TRUE(DC::DevConsole::Instance().ProcessCommandInternal("font.size 20"));
    const std::vector<DC::GameLogItem*> all = view.Scroll->Owner()->GetComponentsInChildren<DC::GameLogItem>(true);
    ASSERT_GT(all.size(), Rows().size()) << "the row template is hidden";
    for (DC::GameLogItem* row : all) {
        EXPECT_EQ(row->textLog->FontSize(), 20) << "hidden rows too";
    }
    // The row template is never filled, so it shows what "font.size" does alone.
    const DC::GameLogItem* hidden = view.Scroll->ItemTemplate.Get()->GetComponent<DC::GameLogItem>();
    ASSERT_TRUE(DC::DevConsole::Instance().ProcessCommandInternal("font.size big"));
    EXPECT_EQ(hidden->textLog->FontSize(), 20) << "a word is ignored";
    view.Write("refilled");
    EXPECT_EQ(Rows().front()->textLog->FontSize(), 30) << "rows filled later take the view's own size again";
    // The echo of "clear" is written before the command runs and is wiped with the rest; the "OK"
    // and the prompt come after it, which leaves two entries.
    DC::DevConsole::Instance().ProcessCommand("clear");
    Eng.RunFrame(kStep);
    ASSERT_EQ(view.LogList().size(), 2u); // the "OK" and the new prompt
    EXPECT_EQ(view.Scroll->ItemCount(), 2) << "a clear recycles every row";
    EXPECT_EQ(Rows().front()->textLog->FontSize(), 30) << "rows filled later take the view's own size";
}

TEST_F(ConsoleWindowTest, AMessageOfSeveralLinesGetsARowAsHighAsItsLines) {
    DC::UIConsoleDisplay& view = View();
    view.Write("before");
    view.Write("one\ntwo\nthree");
    view.Write("after");
    Eng.RunFrame(kStep);
    // The log holds the prompt, "before", the three-line message and "after", so the index is 4 -
    // 2 = 2.
    const int three = static_cast<int>(view.LogList().size()) - 2;
    ASSERT_EQ(view.LogList()[static_cast<std::size_t>(three)], "one\ntwo\nthree");
    const InfiniteScroll& list = *view.Scroll;
    const int single = list.EntrySize(three - 1);
    EXPECT_EQ(single, 40) << "a line of one row is as high as the row template";
    // Headless text is as high as its font size: two more lines of 30.
    EXPECT_EQ(list.EntrySize(three), single + 2 * 30);
    EXPECT_EQ(list.EntrySize(three + 1), single);
    // Positions run downward as negative numbers, and the gap between two entries is the height of
    // the upper one: 40 before the tall row, 100 after it.
    EXPECT_FLOAT_EQ(list.EntryPosition(three) - list.EntryPosition(three - 1), -static_cast<float>(single));
    EXPECT_FLOAT_EQ(list.EntryPosition(three + 1) - list.EntryPosition(three), -static_cast<float>(single + 60))
        << "the row after it moves down by the whole tall row";

    const auto shownAt = [&](int index) -> DC::GameLogItem* {
        for (DC::GameLogItem* row : Rows()) {
            if (row->Owner()->Name() == std::to_string(index)) {
                return row;
            }
        }
        return nullptr;
    };
    DC::GameLogItem* tall = shownAt(three);
    ASSERT_NE(tall, nullptr);
    EXPECT_FLOAT_EQ(tall->Owner()->GetComponent<engine::RectTransform>()->Size().y, static_cast<float>(single + 60));
    EXPECT_EQ(tall->textLog->LineCount(), 3) << "no line of the message is cut";
    DC::GameLogItem* next = shownAt(three + 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->textLog->GetText(), "after");
    EXPECT_FLOAT_EQ(next->Owner()->GetComponent<engine::RectTransform>()->AnchoredPosition().y,
                    list.EntryPosition(three + 1));
    EXPECT_EQ(next->textLog->LineCount(), 1);
}

// Every seventh line from 3 to 59 has four lines, nine tall rows among the sixty. With heights
// this uneven, a bottom worked out from the row count times 40 would fall short of the last entry.
TEST_F(ConsoleWindowTest, AtTheBottomTheLastRowShowsWholeAfterTallRows) {
    DC::UIConsoleDisplay& view = View();
    for (int i = 0; i < 60; ++i) {
        view.Write(i % 7 == 3 ? "tall " + std::to_string(i) + "\nsecond\nthird\nfourth" : "line " + std::to_string(i));
    }
    view.Write("last\nof\nthree");
    view.MoveToBottom();
    engine::ScrollRect* scroll = view.LogScrollRect;
    Eng.RunFrames(120, kStep);
    ASSERT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    const int last = static_cast<int>(view.LogList().size()) - 1;
    DC::GameLogItem* row = nullptr;
    for (DC::GameLogItem* shown : Rows()) {
        if (shown->Owner()->Name() == std::to_string(last)) {
            row = shown;
        }
    }
    ASSERT_NE(row, nullptr) << "the list has caught up with its bottom";
    EXPECT_EQ(row->textLog->GetText(), "last\nof\nthree");
    EXPECT_EQ(row->textLog->LineCount(), 3);
    const engine::Rect shown = row->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect area = scroll->ViewRect()->WorldRect();
    EXPECT_GE(shown.YMin(), area.YMin() - 0.5f) << "the last row's bottom is inside the view";
    EXPECT_LE(shown.YMax(), area.YMax() + 0.5f);
    EXPECT_FLOAT_EQ(row->Owner()->GetComponent<engine::RectTransform>()->Size().y, 40.0f + 2 * 30.0f)
        << "the row is three lines high";
}

// autoScroll is on while the log follows its end. Moving the scroll position by hand turns it off,
// and the bottom button turns it on again; a new line alone does not.
TEST_F(ConsoleWindowTest, AutoScrollFollowsTheBottomUntilTheUserScrolls) {
    DC::UIConsoleDisplay& view = View();
    for (int i = 0; i < 200; ++i) {
        view.Write("line " + std::to_string(i));
    }
    Eng.RunFrame(kStep);
    engine::ScrollRect* scroll = view.LogScrollRect;
    scroll->SetVerticalNormalizedPosition(1);
    ASSERT_FALSE(view.autoScroll);
    view.buttonBottom->OnClick.Invoke();
    ASSERT_TRUE(view.autoScroll);
    Eng.RunFrame(kStep);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 3.0f / 6.8f, 1e-4f) << "one damped step toward the bottom";
    Eng.RunFrames(40, kStep);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);

    // A drag upward on the log stops the following; the bottom button starts it again.
    const engine::Rect area = scroll->ViewRect()->WorldRect();
    const engine::Vector2 middle{area.x + area.width / 2, area.y + area.height / 2};
    Events.PointerDown(middle);
    Eng.RunFrame(kStep);
    for (int step = 1; step <= 5; ++step) {
        Events.PointerMove({middle.x, middle.y - 40.0f * static_cast<float>(step)});
        Eng.RunFrame(kStep);
    }
    EXPECT_FALSE(view.autoScroll);
    Events.PointerUp({middle.x, middle.y - 200});
    // The limit of 600 frames, ten seconds, keeps a log that never stops from hanging the test.
    // The glide has to end before the position is taken, or the later comparison would see the
    // glide and not the effect of the new line.
    for (int frame = 0; frame < 600 && !(scroll->Velocity() == engine::Vector2::Zero()); ++frame) {
        Eng.RunFrame(kStep); // the log glides to a stop
    }
    EXPECT_FALSE(view.autoScroll);
    const float held = scroll->VerticalNormalizedPosition();
    EXPECT_GT(held, 0.01f) << "the drag moved the log up from its bottom";
    // The anchored position is compared because the normalized one is a share of the content
    // height and changes as soon as a line is added, even when the log does not move.
    const float top = scroll->Content()->AnchoredPosition().y;
    view.Write("newest");
    Eng.RunFrames(3, kStep);
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, top) << "without auto-scroll the log stays put";
    view.buttonBottom->OnClick.Invoke();
    Eng.RunFrames(40, kStep);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

// Starting at Right, the arrow moves the panel one place per press: Center, then Left, and the
// third press stays at Left. Control is both held as a key and given as a modifier, and its key is
// let go before the window closes.
TEST_F(ConsoleWindowTest, SnappingIsKeptAcrossARestart) {
    auto* snap = panel->Owner()->GetComponent<DC::UISnapWindow>();
    snap->SetAlign(DC::UISnapWindow::eAlignHorizontal::Right, DC::UISnapWindow::eAlignVertical::Center);
    Events.KeyDown(KeyCode::LeftControl);
    Press(KeyCode::LeftArrow, engine::KeyModifiers::Control);
    EXPECT_EQ(snap->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Center);
    Press(KeyCode::LeftArrow, engine::KeyModifiers::Control);
    EXPECT_EQ(snap->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Left);
    Press(KeyCode::LeftArrow, engine::KeyModifiers::Control);
    EXPECT_EQ(snap->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Left);
    Events.KeyUp(KeyCode::LeftControl);
    Eng.RunFrame(kStep);

    // The client starts again: the settings are read back from their file.
    Close();
    // The old window is gone by now, and opening the same file again gives the new one only what
    // was written to it.
    engine::Settings::CloseCurrent();
    engine::Settings::OpenCurrent(Temp.Path() / "settings.db");
    Open();
    auto* again = panel->Owner()->GetComponent<DC::UISnapWindow>();
    EXPECT_EQ(again->AlignHorizontal(), DC::UISnapWindow::eAlignHorizontal::Left);
    EXPECT_EQ(again->AlignVertical(), DC::UISnapWindow::eAlignVertical::Center);
    auto* rect = panel->Owner()->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->Size().x, rect->ParentRect()->Size().x / 2, 0.5f) << "a snapped panel covers half its parent";
}

// Step(false) means the first page has not settled and leaves the window shut. The first
// Step(true) shows the window and runs both lines, which enter the history like typed ones. Done()
// then stays true and a further step adds nothing.
TEST_F(ConsoleWindowTest, StartupLinesOpenTheWindowAndRunOnceTheFirstPageSettles) {
    Press(KeyCode::F12);
    ASSERT_FALSE(panel->Owner()->ActiveInHierarchy());
    DC::StartupLines lines({"font.size 20", "help add"});
    lines.Step(false);
    EXPECT_FALSE(lines.Done());
    EXPECT_FALSE(panel->Owner()->ActiveInHierarchy());
    lines.Step(true);
    EXPECT_TRUE(lines.Done());
    EXPECT_TRUE(panel->Owner()->ActiveInHierarchy());
    EXPECT_THAT(DC::DevConsole::Instance().History().Data(), ElementsAre("font.size 20", "help add"));
    EXPECT_THAT(View().LogList(), ::testing::Contains("<color=#9EDBFF>1 instance(s) found.</color>"))
        << "the log view's own command found the shown view";
    lines.Step(true);
    EXPECT_EQ(DC::DevConsole::Instance().History().Data().size(), 2u) << "the lines run once";
}

} // namespace
