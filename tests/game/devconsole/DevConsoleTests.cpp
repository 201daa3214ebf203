/*
 * Drives the console core without its window and compares what the core writes, call by call. A
 * recording display stands in for the window and a finder for the client's live objects; the
 * fixture binds both to the one core of the process and afterwards takes them and the test's
 * commands away. A typed line passes through the token splitter and the value conversion to a
 * member's call, and its echo, result, log lines and errors land in the recorded list in the order
 * written. The token, value and history tests need no core and call those parts directly.
 */
#include "game/devconsole/DevConsole.h"
#include "game/devconsole/UIInitSceneObject.h"

#include "app/MainThreadDispatcher.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/assets/AssetCatalog.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps every call, level first; empty messages too, so that a test sees exactly what the core wrote.
class RecordingDisplay : public DC::IDisplay {
public:
    // The prefix tells calls with equal text apart. "write:> " is the prompt and "write:" alone is
    // a write of nothing; both turn up in the expected lists.
    void Write(std::string_view message) override { Lines.push_back("write:" + std::string(message)); }
    void WriteDebug(std::string_view message) override { Lines.push_back("debug:" + std::string(message)); }
    void WriteWarning(std::string_view message) override { Lines.push_back("warning:" + std::string(message)); }
    void WriteError(std::string_view message) override { Lines.push_back("error:" + std::string(message)); }
    void Clear() override { Lines.push_back("clear"); }
    std::vector<std::string> Lines;
};

// A small class tree: Component <- Widget <- Panel, and Loose outside it. The base is the client's own, so that
// the console's declared instance commands are collected whichever test initialises it first.
const DC::TypeInfo& BaseType() {
    return DC::ComponentType();
}

// Not related to Widget in C++: the tree exists only in the TypeInfo chain, and a command gets its
// Panel as a void pointer. Presses counts how often an instance command reached the object.
struct Panel {
    int Presses = 0;
};
// The objects an instance command will find. The pointers are not owned; a test puts the addresses
// of its locals here, and TearDown empties the list so that the next test finds none of them.
std::vector<Panel*>& LivePanels() {
    static std::vector<Panel*> panels;
    return panels;
}
// Sits between the base and Panel, so a check for derivation has to follow more than one link. It
// has no finder of its own.
const DC::TypeInfo& WidgetType() {
    static const DC::TypeInfo type{"Widget", &BaseType(), {}};
    return type;
}
const DC::TypeInfo& PanelType() {
    static const DC::TypeInfo type{"Panel", &WidgetType(), [] {
                                       std::vector<void*> found;
                                       // Runs at the time of the search, so panels listed after
                                       // the command was added are found too. They come in list
                                       // order.
                                       for (Panel* panel : LivePanels()) {
                                           found.push_back(panel);
                                       }
                                       return found;
                                   }};
    return type;
}
// Has no base, so static members may belong to it while an instance command on it is refused.
const DC::TypeInfo& LooseType() {
    static const DC::TypeInfo type{"Loose", nullptr, {}};
    return type;
}

class TestFinder : public DC::IInstanceHelper {
public:
    const DC::TypeInfo* GetInstanceType() const override { return &BaseType(); }
    std::vector<void*> FindObjectsOfType(const DC::TypeInfo& type) const override {
        // Widget and Loose leave FindActive empty, and calling an empty std::function throws. An
        // empty result means that no object is live.
        return type.FindActive ? type.FindActive() : std::vector<void*>{};
    }
};

std::shared_ptr<const DC::Member>
StaticMethod(std::vector<DC::ParameterInfo> parameters,
             std::function<std::optional<DC::Value>(const std::vector<DC::Value>&)> call,
             const DC::TypeInfo* type = &LooseType()) {
    // Fits a function of the arguments alone to the member's call. The object, the call's first
    // parameter, is ignored because the value true marks the method as static.
    return std::make_shared<const DC::Member>(DC::MethodMember{
        "Call", type, true, std::move(parameters),
        [call = std::move(call)](void*, const std::vector<DC::Value>& arguments) { return call(arguments); }});
}

class DevConsoleTest : public ::testing::Test {
protected:
    // The core is shared by the whole program, so it is first brought to rest whatever ran before.
    // Initialize writes a clear and a prompt; both are dropped so that a test starts from an empty
    // list.
    void SetUp() override {
        MainThreadDispatcher::Clear();
        Console.Shutdown();
        Console.History().Clear();
        Console.Initialize(&Display, std::make_shared<TestFinder>());
        Display.Lines.clear();
    }

    // The display dies with the fixture, so the core has to let go of it. The commands go too:
    // their calls may hold references to locals of the finished test, and a name left behind would
    // be refused the next time it is added.
    void TearDown() override {
        for (const std::string& name : Added) {
            Console.RemoveCommand(name);
        }
        Console.Shutdown();
        Console.ForgetDisplay(&Display);
        Console.History().Clear();
        LivePanels().clear();
        MainThreadDispatcher::Clear();
    }

    // Adds an entry for this test only.
    bool Add(std::string name, std::optional<std::string> title, std::shared_ptr<const DC::Member> member) {
        // Noted before the result is known, so a refused or repeated name is on the list too.
        // TearDown then asks to remove "test.dup" twice, and names such as "test.loose" that never
        // got into the table.
        Added.push_back(name);
        std::shared_ptr<DC::DevConsole::CommandInfo> command;
        // The member's variant decides the kind of entry: a method is called with its arguments, a
        // variable is read when given none and set when given one.
        if (std::holds_alternative<DC::MethodMember>(*member)) {
            command =
                std::make_shared<DC::DevConsole::CommandMethodInfo>(name, std::move(title), "", std::move(member));
        } else {
            command =
                std::make_shared<DC::DevConsole::CommandVariableInfo>(name, std::move(title), "", std::move(member));
        }
        return Console.AddCommand(command);
    }

    // The lines written, without the empty writes the window ignores.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const std::string& line : Display.Lines) {
            if (line != "write:") {
                shown.push_back(line);
            }
        }
        return shown;
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    // A reference to the one core, not a copy: what a test changes stays until TearDown undoes it.
    DC::DevConsole& Console = DC::DevConsole::Instance();
    RecordingDisplay Display;
    std::vector<std::string> Added;
};

// ---- tokens ---------------------------------------------------------------------------------------------------

struct TokenCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits and underscores.
    std::string Name;
    std::string Line;
    std::vector<std::string> Tokens;
};

class DevConsoleTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(DevConsoleTokenTest, SplitsTheLine) {
    EXPECT_EQ(DC::DevConsole::Tokenize(GetParam().Line), GetParam().Tokens);
}

// A closing quote ends an argument even without a space, so "abc"def gives abc and def. A quote
// with no partner is dropped from its word, but alone between spaces it stands for an empty
// argument, which is kept. In the case "  padded  " the blanks inside the quotes are cut as well.
INSTANTIATE_TEST_SUITE_P(
    Lines, DevConsoleTokenTest,
    ::testing::Values(TokenCase{"Words", "addgold 500", {"addgold", "500"}},
                      TokenCase{"RunsOfSpacesSeparateOnce", "  additem   2 0  7 ", {"additem", "2", "0", "7"}},
                      TokenCase{"QuotedPartIsOneArgumentWithoutItsQuotes",
                                "say \"hello big world\" x",
                                {"say", "hello big world", "x"}},
                      TokenCase{"AQuotedPartEndsAtTheNearestQuote", "\"abc\"def", {"abc", "def"}},
                      TokenCase{"ALoneQuoteIsAnEmptyArgument", "a \" b", {"a", "", "b"}},
                      TokenCase{"TwoQuotesAloneAreAnEmptyArgument", "x \"\"", {"x", ""}},
                      TokenCase{"EndsLoseQuotesAndSpaces", "\"  padded  \"", {"padded"}},
                      TokenCase{"AnUnclosedQuoteRunsToTheSpace", "set \"open word", {"set", "open", "word"}},
                      TokenCase{"MultibyteText", "additem 골드 0 7", {"additem", "골드", "0", "7"}},
                      TokenCase{"SpacesOnly", "     ", {}}, TokenCase{"Empty", "", {}}),
    [](const auto& info) { return info.param.Name; });

// Length must not cost stack: a splitter that recursed once per character could overflow on lines
// like these. In the second line each word has a space after it, and the count of 50,000 shows
// that the last space adds no empty token.
TEST(DevConsoleTokensTest, AHundredThousandCharacterLineIsSplitWithoutOverflow) {
    std::string quoted = "echo \"" + std::string(100'000, 'q') + "\"";
    std::vector<std::string> tokens = DC::DevConsole::Tokenize(quoted);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].size(), 100'000u);

    std::string words;
    for (int i = 0; i < 50'000; i++) {
        words += "a ";
    }
    EXPECT_EQ(DC::DevConsole::Tokenize(words).size(), 50'000u);
}

// ---- values ---------------------------------------------------------------------------------------------------

struct ValueCase {
    std::string Name;
    DC::ValueType Type;
    std::string Text;
    std::optional<std::string> Written; // none: the conversion fails
    // Part of the expected message, read only when Written is empty.
    std::string Failure = {};
};

class DevConsoleValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DevConsoleValueTest, ConvertsOrFailsWithAMessage) {
    const ValueCase& c = GetParam();
    if (c.Written) {
        // The value is compared as text after a round trip, so the expected form is the one ToText
        // gives: "+7" comes back as "7" and "tRuE" as "True".
        EXPECT_EQ(DC::ToText(DC::ParseValue(c.Type, c.Text)), *c.Written);
        return;
    }
    // Only CommandError is caught, so a failure of another type escapes and fails the test.
    // ADD_FAILURE is reached when the conversion gave a value where none was due.
    try {
        DC::ParseValue(c.Type, c.Text);
        ADD_FAILURE() << "converted " << c.Text;
    } catch (const DC::CommandError& failure) {
        EXPECT_THAT(failure.what(), ::testing::HasSubstr(c.Failure));
    }
}

// 2147483648 is one more than the largest Int32, 2147483647, so the same text fails for Int32 and
// passes for Int64. The whole text has to convert: "12x" is not read as 12, and an empty text is
// an error, not zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, DevConsoleValueTest,
    ::testing::Values(ValueCase{"SignedInteger", DC::ValueType::Int32, "-42", "-42"},
                      ValueCase{"PlusSign", DC::ValueType::Int32, "+7", "7"},
                      ValueCase{"IntegerOutOfRange", DC::ValueType::Int32, "2147483648", std::nullopt, "out of range"},
                      ValueCase{"LongTakesIt", DC::ValueType::Int64, "2147483648", "2147483648"},
                      ValueCase{"TrailingLetters", DC::ValueType::Int32, "12x", std::nullopt, "'12x'"},
                      ValueCase{"EmptyInteger", DC::ValueType::Int32, "", std::nullopt, "not a whole number"},
                      ValueCase{"RealWithPoint", DC::ValueType::Single, "0.5", "0.5"},
                      ValueCase{"RealWithComma", DC::ValueType::Single, "0,5", std::nullopt, "'0,5'"},
                      ValueCase{"TruthInAnyCase", DC::ValueType::Boolean, "tRuE", "True"},
                      ValueCase{"TruthOtherWord", DC::ValueType::Boolean, "yes", std::nullopt, "'yes'"},
                      ValueCase{"TextUnchanged", DC::ValueType::String, "Ab c", "Ab c"}),
    [](const auto& info) { return info.param.Name; });

// ---- the table ------------------------------------------------------------------------------------------------

TEST_F(DevConsoleTest, TheDeclaredCommandsAreCollectedOnceWithTheirHelpTexts) {
    // The table holds other commands as well, hence the superset check. The second Initialize
    // writes just the clear and the prompt; collecting again would add warnings about names that
    // already exist.
    std::vector<std::string> names;
    for (const auto* command : Console.GetCommandList()) {
        names.push_back(command->Command);
    }
    EXPECT_THAT(names, ::testing::IsSupersetOf({"?", "help", "run", "clear", "display.clear", "font.size"}));
    Console.Initialize(&Display, std::make_shared<TestFinder>()); // no second collection: no "already exists"
    EXPECT_THAT(Display.Lines, ElementsAre("clear", "write:> "));
    ASSERT_NE(Console.GetCommand("?"), nullptr);
    EXPECT_EQ(Console.GetCommand("?")->Title, "Show all commands.");
    EXPECT_EQ(Console.GetCommand("help")->Title, "Show all commands.");
    EXPECT_EQ(Console.GetCommand("clear")->Title, "Clear console display");
    EXPECT_EQ(Console.GetCommand("Help"), nullptr) << "names match exactly";
}

// Goes through the verdicts in turn, and the list of lines further down checks their texts in the
// same order, so a new case has to be placed in both. An accepted entry writes nothing, except for
// the one with the unsupported parameter type, which is added with a warning.
TEST_F(DevConsoleTest, AddingVerdictsAndTheirTexts) {
    int firstRuns = 0;
    EXPECT_TRUE(Add("test.dup", "first", StaticMethod({}, [&](const auto&) -> std::optional<DC::Value> {
                        firstRuns++;
                        return std::nullopt;
                    })));
    EXPECT_FALSE(Add("test.dup", "second", StaticMethod({}, [](const auto&) -> std::optional<DC::Value> {
                         ADD_FAILURE() << "the second entry of a name ran";
                         return std::nullopt;
                     })));
    // Makes an instance method on the given type; false marks it as not static. Loose has no link
    // to the base and the base is not derived from itself, while Panel reaches it through Widget
    // and is accepted.
    auto instance = [](const DC::TypeInfo* type) {
        return std::make_shared<const DC::Member>(DC::MethodMember{
            "Press", type, false, {}, [](void*, const auto&) -> std::optional<DC::Value> { return std::nullopt; }});
    };
    EXPECT_FALSE(Add("test.loose", {}, instance(&LooseType())));
    EXPECT_FALSE(Add("test.base", {}, instance(&BaseType()))) << "the instance type itself does not derive from it";
    EXPECT_TRUE(Add("test.panel", {}, instance(&PanelType())));
    EXPECT_TRUE(Add("test.odd", {},
                    StaticMethod({DC::ParameterInfo{"when", DC::ValueType::Unsupported, std::nullopt, "TimeSpan"}},
                                 [](const auto&) -> std::optional<DC::Value> { return std::nullopt; })))
        << "an unsupported type only warns";

    EXPECT_THAT(Display.Lines,
                ElementsAre("warning:test.dup already exists.",
                            "error:test.loose: Instance command is only available in classes that inherit Component.",
                            "error:test.base: Instance command is only available in classes that inherit Component.",
                            "warning:test.odd: Method parameter type 'TimeSpan' is not supported!"));
    Console.ProcessCommand("test.dup");
    EXPECT_EQ(firstRuns, 1) << "the first entry of a name wins";

    // Without a finder no instance command can be added.
    Console.Initialize(&Display, nullptr);
    // Initialize has written its clear and prompt again. Panel was accepted above, so the refusal
    // that follows can only come from the null finder.
    Display.Lines.clear();
    EXPECT_FALSE(Add("test.nofinder", {}, instance(&PanelType())));
    EXPECT_THAT(Display.Lines, ElementsAre("error:test.nofinder: Instance command is not supported."));
}

// A parameter with a default text is optional and shown in brackets; one without is required. A
// variable shows one optional value, since without it the variable is read.
TEST_F(DevConsoleTest, SyntaxTextsAndTheHelpOfOneCommand) {
    float volume = 0.5f;
    auto field = std::make_shared<const DC::Member>(
        DC::VariableMember{"volume",
                           &LooseType(),
                           DC::MemberType::Field,
                           true,
                           DC::ValueType::Single,
                           {},
                           [&](void*) -> DC::Value { return volume; },
                           [&](void*, const DC::Value& v) { volume = std::get<float>(v); }});
    ASSERT_TRUE(Add("test.volume", "Sound volume", field));
    ASSERT_TRUE(Add("test.give", "Give",
                    StaticMethod({DC::ParameterInfo{"gold", DC::ValueType::Int32, std::nullopt, {}},
                                  DC::ParameterInfo{"note", DC::ValueType::String, std::string("x"), {}},
                                  DC::ParameterInfo{"fast", DC::ValueType::Boolean, std::string("False"), {}}},
                                 [](const auto&) -> std::optional<DC::Value> { return std::nullopt; })));
    EXPECT_EQ(Console.GetCommand("test.give")->Parameters(), "(Int32)gold [(String)note] [(Boolean)fast]");
    EXPECT_EQ(Console.GetCommand("test.volume")->Parameters(), "[(Single)value]");
    EXPECT_EQ(DC::GameConsoleCommand::Help(*Console.GetCommand("test.volume")),
              "Sound volume\n\nMember type: \n\tstatic field\n\nSyntax: \n\ttest.volume [(Single)value]\n");
}

// ---- running lines --------------------------------------------------------------------------------------------

TEST_F(DevConsoleTest, ATypedLineIsEchoedKeptRunAndFollowedByOkAndAPrompt) {
    std::vector<std::int32_t> seen;
    ASSERT_TRUE(Add("test.sum", {},
                    StaticMethod({DC::ParameterInfo{"a", DC::ValueType::Int32, std::nullopt, {}},
                                  DC::ParameterInfo{"b", DC::ValueType::Int32, std::string("10"), {}}},
                                 [&](const std::vector<DC::Value>& v) -> std::optional<DC::Value> {
                                     // Logged during the call to show the order: the echo comes
                                     // first, then what the command logs, and its value after it
                                     // returns.
                                     engine::Log::Info("summing");
                                     return std::get<std::int32_t>(v[0]) + std::get<std::int32_t>(v[1]);
                                 })));
    // The first line leaves out b, whose default "10" is converted like typed text: 5 + 10 = 15.
    // The second gives 5 + 6 = 11, and its third argument is ignored without an error.
    Console.ProcessCommand("test.sum 5");
    Console.ProcessCommand("test.sum 5 6 extra");
    EXPECT_THAT(Display.Lines,
                ElementsAre("write:test.sum 5", "debug:summing", "write:15", "debug:OK", "write:> ",
                            "write:test.sum 5 6 extra", "debug:summing", "write:11", "debug:OK", "write:> "));
    EXPECT_THAT(Console.History().Data(), ElementsAre("test.sum 5", "test.sum 5 6 extra"));
}

struct FailingLineCase {
    std::string Name;
    std::string Line;
    std::string Error;
};

// Takes its parameter through WithParamInterface because the base is already a test fixture;
// TestWithParam would bring in a second ::testing::Test.
class DevConsoleFailingLineTest : public DevConsoleTest, public ::testing::WithParamInterface<FailingLineCase> {};

// The four commands are added for each case, though a line uses one at most. LivePanels stays
// empty here, so test.press fits its type but finds no object to run on.
TEST_P(DevConsoleFailingLineTest, ShowsTheInnermostMessageAndNoOk) {
    float volume = 0.5f;
    Add("test.volume", {},
        std::make_shared<const DC::Member>(
            DC::VariableMember{"volume",
                               &LooseType(),
                               DC::MemberType::Property,
                               true,
                               DC::ValueType::Single,
                               {},
                               [&](void*) -> DC::Value { return volume; },
                               [&](void*, const DC::Value& v) { volume = std::get<float>(v); }}));
    Add("test.gold", {},
        StaticMethod({DC::ParameterInfo{"gold", DC::ValueType::Int32, std::nullopt, {}}},
                     [](const auto&) -> std::optional<DC::Value> { return std::nullopt; }));
    Add("test.throws", {}, StaticMethod({}, [](const auto&) -> std::optional<DC::Value> {
            try {
                throw DC::CommandError("disk is full");
            } catch (...) {
                // throw_with_nested belongs inside the handler, where it keeps "disk is full"
                // within "saving failed". The core has to go down to the inner message, because
                // that is the one the case expects.
                std::throw_with_nested(DC::CommandError("saving failed"));
            }
        }));
    Add("test.press", {},
        std::make_shared<const DC::Member>(
            DC::MethodMember{"Press", &PanelType(), false, {}, [](void*, const auto&) -> std::optional<DC::Value> {
                                 return std::nullopt;
                             }}));

    const FailingLineCase& c = GetParam();
    Console.ProcessCommand(c.Line);
    const std::vector<std::string> lines = Display.Lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "write:" + c.Line);
    EXPECT_EQ(lines[1], "error:" + c.Error) << "the innermost message, at once";
    // The same message is written twice, once by the core itself and once as the log entry that
    // the console mirrors. The log itself holds it once.
    EXPECT_EQ(lines[2], "error:" + c.Error) << "then the log's exception entry";
    EXPECT_EQ(lines[3], "error:stackTrace");
    EXPECT_EQ(lines.back(), "write:> ");
    EXPECT_THAT(lines, ::testing::Not(::testing::Contains("debug:OK")));
    EXPECT_EQ(Log.Count(engine::LogLevel::Exception, c.Error), 1);
    // Matters for "test.volume 1 2": the number of values has to be checked before the setter
    // runs, or the volume would already be 1.
    EXPECT_FLOAT_EQ(volume, 0.5f) << "a failing line changes nothing";
    EXPECT_THAT(Console.History().Data(), ElementsAre(c.Line)) << "a failing line can be recalled";
}

// 99999999999 is a whole number but too large for Int32, so it gets a different message from
// "lots". TEST.GOLD differs from a known name in case alone and is still not found.
INSTANTIATE_TEST_SUITE_P(
    Lines, DevConsoleFailingLineTest,
    ::testing::Values(FailingLineCase{"UnknownName", "nosuch 1", "Command not found."},
                      FailingLineCase{"NameInAnotherCase", "TEST.GOLD 5", "Command not found."},
                      FailingLineCase{"MissingArgument", "test.gold", "Parameter 'gold' is required."},
                      FailingLineCase{"NotANumber", "test.gold lots", "'lots' is not a whole number."},
                      FailingLineCase{"OutOfRange", "test.gold 99999999999", "'99999999999' is out of range."},
                      FailingLineCase{"TwoValuesForAProperty", "test.volume 1 2", "None or one parameter allowed."},
                      FailingLineCase{"NestedFailure", "test.throws", "disk is full"},
                      FailingLineCase{"NoLiveInstance", "test.press", "Instance not found."}),
    [](const auto& info) { return info.param.Name; });

// Neither line runs a command, so no OK follows, yet each gets its echo and a prompt. The history
// refuses only a text of length zero: three blanks are kept.
TEST_F(DevConsoleTest, EmptyAndBlankLines) {
    Console.ProcessCommand("");
    EXPECT_THAT(Display.Lines, ElementsAre("write:", "write:> "));
    EXPECT_THAT(Console.History().Data(), IsEmpty());
    Display.Lines.clear();
    Console.ProcessCommand("   ");
    EXPECT_THAT(Display.Lines, ElementsAre("write:   ", "write:> "));
    EXPECT_THAT(Console.History().Data(), ElementsAre("   "));
}

// ProcessCommandInternal runs a line without the echo, the OK and the prompt, so just the
// commands' own output is left. Setting a variable writes nothing, reading it writes its value,
// and an instance command reports how many objects it found. 0.25 is exact in binary, so its text
// has no rounding tail.
TEST_F(DevConsoleTest, FieldsAreReadAndSetAndInstanceCommandsRunOnEveryLiveObject) {
    float volume = 0.5f;
    Add("test.volume", {},
        std::make_shared<const DC::Member>(
            DC::VariableMember{"volume",
                               &LooseType(),
                               DC::MemberType::Field,
                               true,
                               DC::ValueType::Single,
                               {},
                               [&](void*) -> DC::Value { return volume; },
                               [&](void*, const DC::Value& v) { volume = std::get<float>(v); }}));
    Add("test.press", {},
        std::make_shared<const DC::Member>(DC::MethodMember{
            "Press", &PanelType(), false, {}, [](void* object, const auto&) -> std::optional<DC::Value> {
                static_cast<Panel*>(object)->Presses++;
                return std::nullopt;
            }}));
    Panel a;
    Panel b;
    LivePanels() = {&a, &b};

    Console.ProcessCommandInternal("test.volume 0.25");
    Console.ProcessCommandInternal("test.volume");
    Console.ProcessCommandInternal("test.press");
    EXPECT_FLOAT_EQ(volume, 0.25f);
    EXPECT_EQ(a.Presses, 1);
    EXPECT_EQ(b.Presses, 1);
    EXPECT_THAT(Display.Lines, ElementsAre("write:0.25", "debug:2 instance(s) found."));
}

TEST_F(DevConsoleTest, HelpGoldens) {
    // A "?" after a name asks for that command's help instead of running it, so "run ?" looks for
    // no batch file.
    Console.ProcessCommandInternal("help ?");
    Console.ProcessCommandInternal("run ?");
    EXPECT_THAT(
        Display.Lines,
        ElementsAre("write:Show all commands.\n\nMember type: \n\tstatic method\n\nSyntax: \n\thelp [(String)filter]\n",
                    "write:Run batch file from Resources folder\n\nMember type: \n\tstatic method\n\nSyntax: "
                    "\n\trun (String)filePath\n"));
    Display.Lines.clear();
    // The filter ignores case: "DISPLAY." finds display.clear. A filter gives the short list of
    // names and titles, not the full help of a command.
    Console.ProcessCommandInternal("? DISPLAY.");
    EXPECT_THAT(Display.Lines, ElementsAre("write:display.clear : Clear console display\n\n* For more command "
                                           "information, type '[command] ?'.\n"));
    Display.Lines.clear();
    Console.ProcessCommandInternal("?");
    ASSERT_EQ(Display.Lines.size(), 1u);
    // Built from the command list, so a new command needs no change here. The checks after it fix
    // a few lines as literal text, since the list would agree with itself even if its order or a
    // title were wrong.
    std::string expected;
    for (const auto* command : Console.GetCommandList()) {
        expected += command->Command + " : " + command->Title.value_or("") + "\n";
    }
    EXPECT_EQ(Display.Lines[0], "write:" + expected + "\n* For more command information, type '[command] ?'.\n");
    EXPECT_THAT(Display.Lines[0],
                ::testing::StartsWith("write:? : Show all commands.\naddallcook : 음식을 추가한다\n"));
    // The line break in front keeps the line of "display.clear" from matching, as that one ends
    // with the same text.
    EXPECT_THAT(Display.Lines[0], ::testing::HasSubstr("\nclear : Clear console display\n"));
}

TEST_F(DevConsoleTest, CommandListOrders) {
    for (const char* name : {"zz.Xq", "zz.b", "zz.A", "zz.a", "xqzz", "zz.axq"}) {
        Add(name, {}, StaticMethod({}, [](const auto&) -> std::optional<DC::Value> { return std::nullopt; }));
    }
    std::vector<std::string> all;
    for (const auto* command : Console.GetCommandList()) {
        if (command->Command.starts_with("zz.")) {
            all.push_back(command->Command);
        }
    }
    EXPECT_THAT(all, ElementsAre("zz.a", "zz.A", "zz.axq", "zz.b", "zz.Xq")) << "case-insensitive, lower case first";

    std::vector<std::string> matching;
    for (const auto* command : Console.GetCommandList("xq")) {
        matching.push_back(command->Command);
    }
    EXPECT_THAT(matching, ElementsAre("zz.Xq", "xqzz", "zz.axq")) << "another case first, then by position";
}

// ---- batches --------------------------------------------------------------------------------------------------

class DevConsoleBatchTest : public DevConsoleTest {
protected:
    // The base comes first, because Add needs the initialised core. The catalog then reads from
    // the temporary folder, where "run setup" finds Resources/setup.txt. test.say hands its
    // argument back, so each call leaves a "write:" line that proves it ran.
    void SetUp() override {
        DevConsoleTest::SetUp();
        Catalog.SetAssetRoot(Temp.Path());
        Add("test.say", {},
            StaticMethod({DC::ParameterInfo{"text", DC::ValueType::String, std::nullopt, {}}},
                         [](const std::vector<DC::Value>& v) -> std::optional<DC::Value> { return v[0]; }));
    }
    testsupport::TempFolder Temp;
    engine::AssetCatalog Catalog;
};

TEST_F(DevConsoleBatchTest, LinesRunInOrderSkippingCommentsAndBlanksAndGoOnAfterAFailure) {
    // The "\r" before a line break is dropped, the line of blanks is skipped, "@" runs a line
    // without its echo, and the last line runs though no line break ends it. After the failure two
    // more error lines name the message and the batch line it came from.
    std::istringstream batch("# a comment\n\ntest.say one\r\n   \n@test.say two\nnosuch\ntest.say three");
    Console.ProcessBatch(batch);
    EXPECT_THAT(Shown(), ElementsAre("write:> test.say one", "write:one", "write:two", "write:> nosuch",
                                     "error:Command not found.", "error:Command not found.", "error:stackTrace",
                                     "error:from: Command not found.", "error:in: nosuch", "write:> test.say three",
                                     "write:three"));
    EXPECT_EQ(Log.Count(engine::LogLevel::Exception, "Command not found."), 1);
    EXPECT_THAT(Console.History().Data(), IsEmpty()) << "batch lines never enter the history";
}

TEST_F(DevConsoleBatchTest, RunLoadsFromTheResourcesAndRefusesAFileThatRunsItself) {
    // setup calls loop, which calls setup again. That inner call is refused with an error, loop
    // ends, and setup goes on to its last line, so "looping" appears once and the recursion stops.
    Temp.Write("Resources/setup.txt", "test.say first\nrun loop\ntest.say last\n");
    Temp.Write("Resources/loop.txt", "test.say looping\nrun setup\n");
    Console.ProcessCommand("run setup");
    const std::vector<std::string> shown = Shown();
    EXPECT_THAT(shown, ::testing::IsSupersetOf({"write:first", "write:looping", "write:last",
                                                "error:Batch file 'setup' is already running."}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "write:looping"), 1);
    // The prompt is the last line and OK the one before it: a failure inside a batch does not make
    // the typed "run" fail.
    EXPECT_EQ(shown[shown.size() - 2], "debug:OK");
    EXPECT_EQ(Log.Count(engine::LogLevel::Exception, "already running"), 1);

    Display.Lines.clear();
    Console.ProcessCommand("run setup"); // the guard is released when a file ends
    EXPECT_THAT(Shown(), ::testing::Contains("write:first"));
    // The capture is not emptied between the runs, so the second refusal brings the count to 2.
    EXPECT_EQ(Log.Count(engine::LogLevel::Exception, "already running"), 2);

    Display.Lines.clear();
    Console.ProcessCommand("run missing");
    EXPECT_THAT(Shown(), ::testing::Contains("error:File not found"));
    EXPECT_EQ(Log.Count(engine::LogLevel::Exception, "File not found"), 1);
    EXPECT_GE(Log.CountErrors("missing"), 1) << "the catalog names the missing resource";
}

// ---- the log --------------------------------------------------------------------------------------------------

TEST_F(DevConsoleTest, LogLinesByLevel) {
    // Logged on the main thread, so the lines are there at once, with no frame run in between. The
    // exception becomes its message, a "stackTrace" heading and one error line per line of the
    // trace.
    engine::Log::Info("an info");
    engine::Log::Warning("a warning");
    engine::Log::Error("an error");
    engine::Log::Exception("it broke", "at one\nat two");
    EXPECT_THAT(Display.Lines, ElementsAre("debug:an info", "warning:a warning", "error:an error", "error:it broke",
                                           "error:stackTrace", "error:at one", "error:at two"));
    EXPECT_EQ(Log.CountErrors("an error"), 1);
    EXPECT_EQ(Log.Count(engine::LogLevel::Exception, "it broke"), 1);
}

TEST_F(DevConsoleTest, AnotherThreadsLinesArriveOnTheMainThreadInOrder) {
    std::thread worker([] {
        for (int i = 0; i < 5; i++) {
            engine::Log::Info("worker " + std::to_string(i));
        }
    });
    // Joined before the check, so all five lines have been logged and an empty display means that
    // they are waiting, not late. The frame then hands them over.
    worker.join();
    EXPECT_THAT(Display.Lines, IsEmpty()) << "not touched off the main thread";
    Eng.RunFrame(0.02f);
    EXPECT_THAT(Display.Lines,
                ElementsAre("debug:worker 0", "debug:worker 1", "debug:worker 2", "debug:worker 3", "debug:worker 4"));
}

TEST_F(DevConsoleTest, NoLineTwiceAfterShutdownAndInitializeAndNoneWhileShutDown) {
    // With the one in SetUp, Initialize runs four times around a single Shutdown. If each call
    // hooked the log again, "once" would be written several times.
    Console.Initialize(&Display, std::make_shared<TestFinder>());
    Console.Shutdown();
    engine::Log::Info("while shut down");
    Console.Initialize(&Display, std::make_shared<TestFinder>());
    Console.Initialize(&Display, std::make_shared<TestFinder>());
    Display.Lines.clear();
    engine::Log::Info("once");
    EXPECT_THAT(Display.Lines, ElementsAre("debug:once"));
}

// Forgetting a display compares it with the bound one, so an object that was never bound cannot
// cut off another. With no display bound, logging and running a line still have to work; they just
// write nowhere.
TEST_F(DevConsoleTest, AForgottenDisplayIsWrittenNoMore) {
    RecordingDisplay other;
    Console.ForgetDisplay(&other); // not the bound one: nothing changes
    EXPECT_EQ(Console.GetDisplay(), &Display);
    Console.ForgetDisplay(&Display);
    EXPECT_EQ(Console.GetDisplay(), nullptr);
    engine::Log::Info("to nobody");
    Console.ProcessCommand("help");
    EXPECT_THAT(Display.Lines, IsEmpty());
}

// ---- history --------------------------------------------------------------------------------------------------

TEST(DevConsoleHistoryTest, BrowsesWithinItsEnds) {
    DC::DevConsole::HistoryInfo history;
    EXPECT_EQ(history.Previous(), "");
    EXPECT_EQ(history.Next(), "");
    history.Add("one");
    // An empty line is not kept, but a repeated one is, which leaves three entries.
    history.Add("");
    history.Add("two");
    history.Add("two");
    EXPECT_THAT(history.Data(), ElementsAre("one", "two", "two"));
    // From here the calls visit index 2, 1, 0, 0, 1, 2 and 2, stopping at either end instead of
    // wrapping. Entries 1 and 2 have the same text, so only the final index check tells them
    // apart.
    EXPECT_EQ(history.Next(), "two") << "right after an entry, Next gives the last line";
    EXPECT_EQ(history.Previous(), "two");
    EXPECT_EQ(history.Previous(), "one");
    EXPECT_EQ(history.Previous(), "one") << "the oldest line stays";
    EXPECT_EQ(history.Next(), "two");
    EXPECT_EQ(history.Next(), "two");
    EXPECT_EQ(history.Next(), "two");
    EXPECT_EQ(history.SelectedIndex(), 2);
}

} // namespace
