// The built client run as a new user would: flags, screenshot targets and the start without a display.

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ExitCode starts at -1, a value no test here expects, so a client that could not be started never
// passes for one that ran. Both texts stay empty in that case.
struct RunResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

using testsupport::ReadFileText;

// Splits at '\n'. The newline that ends the last line adds no empty entry, while an empty line in
// between is kept: "a\n\nb\n" gives "a", "" and "b", and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The environment of this process without the variables that name a display, with the client's data folder
// moved into `data`.
std::vector<std::string> Environment(const fs::path& data, bool keepDisplay) {
    // The two SDL variables go even when the display is kept, since either would force a driver on
    // the client. QORVEL_DATA_DIR is dropped here because a value of its own is added below.
    std::set<std::string> dropped = {"QORVEL_DATA_DIR", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"};
    // XDG_RUNTIME_DIR has to go too: a Wayland client looks there for the default socket even when
    // WAYLAND_DISPLAY is unset.
    if (!keepDisplay) {
        dropped.insert({"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"});
    }
    return testsupport::EnvironmentWith(dropped, {"QORVEL_DATA_DIR=" + data.string()});
}

// Runs the built `qorvel` with `args`, its output captured into files of `folder`.
RunResult RunQorvel(const testsupport::TempFolder& folder, const std::vector<std::string>& args,
                    bool keepDisplay = false) {
    // The file names are fixed, so a second run with the same folder would use the same two files.
    // Each test therefore makes a folder of its own. Keeping the streams apart lets a test demand
    // that one of them is empty.
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    std::vector<std::string> argv = {QORVEL_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::ChildProcess client(std::move(argv), out, err, Environment(folder / "data", keepDisplay));
    RunResult result;
    // ADD_FAILURE instead of an ASSERT macro, because those return without a value and this
    // function returns a result. The caller goes on with ExitCode -1, so its own check of the code
    // fails as well.
    if (!client.Started()) {
        ADD_FAILURE() << "cannot start " << QORVEL_EXECUTABLE << ": error " << client.SpawnError();
        return result;
    }
    // The files are read only after the wait, when the client has finished writing to them.
    result.ExitCode = client.Wait();
    result.Out = ReadFileText(out);
    result.Err = ReadFileText(err);
    return result;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// ---- flags that end the run before it starts ------------------------------------------------------------

struct FlagCase {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // must be unique and made of characters that GoogleTest accepts in a name.
    const char* Name;
    // The arguments; "{dir}" is replaced by the test's folder.
    std::vector<std::string> Args;
    int ExitCode;
    const char* Out; // a part of stdout ("" when stdout must stay empty)
    const char* Err; // a part of stderr ("" when stderr must stay empty); "{dir}" as in Args
    // A path under the test's folder that must not exist afterwards ("" for none).
    const char* Absent;
};

// Replaces each "{dir}", since a text may hold several: with the folder /tmp/t,
// "{dir}/data.txt/out.png: {dir}/data.txt" becomes "/tmp/t/data.txt/out.png: /tmp/t/data.txt". The
// 5 below is the length of the placeholder.
std::string Fill(std::string text, const fs::path& dir) {
    for (size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
        text.replace(at, 5, dir.string());
    }
    return text;
}

class QorvelFlags : public testing::TestWithParam<FlagCase> {};

// Sets up the same small folder for each case: an empty `shots`, a plain file `data.txt` and no
// `missing`. The screenshot cases aim at these names, so renaming one here means changing the
// cases too.
TEST_P(QorvelFlags, AnswerAndExitAsAUserExpects) {
    const FlagCase& c = GetParam();
    testsupport::TempFolder folder;
    fs::create_directories(folder / "shots");
    // A regular file, which ScreenshotBesideAFile uses as if it were a folder.
    folder.Write("data.txt", "not a folder");
    std::vector<std::string> args;
    for (const std::string& arg : c.Args) {
        args.push_back(Fill(arg, folder.Path()));
    }
    const RunResult run = RunQorvel(folder, args);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Err;
    // Looks at the first character, so "" selects the strict branch in which stdout must be empty.
    // Searching for "" instead would succeed on any text. The pointers in a case must therefore
    // never be null.
    if (*c.Out) {
        EXPECT_TRUE(Contains(run.Out, c.Out)) << run.Out;
    } else {
        EXPECT_EQ(run.Out, "");
    }
    // The expected text is filled in like the arguments, because the client's messages repeat the
    // path it was given.
    if (*c.Err) {
        EXPECT_TRUE(Contains(run.Err, Fill(c.Err, folder.Path()))) << run.Err;
    } else {
        EXPECT_EQ(run.Err, "");
    }
    // For ScreenshotIntoAMissingFolder this shows that the client did not create the parent folder
    // while checking the target.
    if (*c.Absent) {
        EXPECT_FALSE(fs::exists(folder / c.Absent)) << c.Absent;
    }
    // Wider than the check of Absent: it also catches a leftover file under a name that no case
    // foresees.
    EXPECT_TRUE(fs::is_empty(folder / "shots")) << "nothing is written into the folder";
}

// Only this part of the usage text is compared, so the rest can change without breaking the help
// cases.
const char* const kHelpStart = "usage: qorvel";

// The help cases expect status 0 and an empty stderr, the refused arguments status 2 and an empty
// stdout. HelpAfterOtherFlags shows that --help wins even behind valid flags, and "12a" that a
// number with trailing letters is refused instead of being read as 12.
INSTANTIATE_TEST_SUITE_P(
    Qorvel, QorvelFlags,
    testing::Values(FlagCase{"Help", {"--help"}, 0, kHelpStart, "", ""},
                    FlagCase{"ShortHelp", {"-h"}, 0, kHelpStart, "", ""},
                    FlagCase{"HelpAfterOtherFlags", {"--headless", "--frames", "3", "--help"}, 0, kHelpStart, "", ""},
                    FlagCase{"UnknownFlag", {"--colour"}, 2, "", "unknown argument \"--colour\"", ""},
                    FlagCase{"ScreenshotIntoAFolder",
                             {"--headless", "--screenshot", "{dir}/shots"},
                             2,
                             "",
                             "cannot write {dir}/shots: it is a folder",
                             ""},
                    FlagCase{"ScreenshotIntoAMissingFolder",
                             {"--headless", "--screenshot", "{dir}/missing/out.png"},
                             2,
                             "",
                             "cannot write {dir}/missing/out.png: the folder {dir}/missing does not exist",
                             "missing"},
                    FlagCase{"ScreenshotBesideAFile",
                             {"--headless", "--screenshot", "{dir}/data.txt/out.png"},
                             2,
                             "",
                             "cannot write {dir}/data.txt/out.png: {dir}/data.txt is not a folder",
                             ""},
                    FlagCase{"ScreenshotNotPng",
                             {"--headless", "--screenshot", "{dir}/shots/out.jpg"},
                             2,
                             "",
                             "--screenshot needs a file name ending in .png, not \"{dir}/shots/out.jpg\"",
                             "shots/out.jpg"},
                    FlagCase{"LoginWithoutId", {"--headless", "--login"}, 2, "", "--login needs a value", ""},
                    FlagCase{"LoginNotANumber",
                             {"--headless", "--login", "abc"},
                             2,
                             "",
                             "--login needs a numeric id (digits, optionally after '-'), not \"abc\"",
                             ""},
                    FlagCase{"LoginNumberWithLetters", {"--headless", "--login", "12a"}, 2, "", "not \"12a\"", ""},
                    FlagCase{"ConsoleWithoutLine", {"--headless", "--console"}, 2, "", "--console needs a value", ""},
                    FlagCase{"UntilWithoutKey", {"--headless", "--until"}, 2, "", "--until needs a value", ""},
                    FlagCase{"TimeoutNotANumber",
                             {"--headless", "--until", "Intro_Root", "--timeout", "soon"},
                             2,
                             "",
                             "--timeout needs a whole number of at least 1, not \"soon\"",
                             ""},
                    FlagCase{"ScreenshotWithoutExtension",
                             {"--headless", "--screenshot", "{dir}/shots/out"},
                             2,
                             "",
                             "ending in .png",
                             "shots/out"}),
    [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.Name); });

TEST(QorvelHelp, TheUsageNamesEveryFlag) {
    testsupport::TempFolder folder;
    const RunResult run = RunQorvel(folder, {"--help"});
    // This list is kept by hand: a new flag is checked only once its name is added here.
    for (const char* flag : {"--help", "--headless", "--frames", "--screenshot", "--width", "--height", "--fullscreen",
                             "--login", "--console", "--until", "--timeout"}) {
        EXPECT_TRUE(Contains(run.Out, flag)) << flag << " missing from\n" << run.Out;
    }
}

// ---- runs ------------------------------------------------------------------------------------------------

TEST(QorvelRun, AScreenshotIsWrittenAsAPngFile) {
    testsupport::TempFolder folder;
    fs::create_directories(folder / "shots");
    // The extension is in capitals on purpose: the check for ".png" must accept it, and the file
    // must keep the name as given.
    const fs::path shot = folder / "shots" / "frame.PNG";
    const RunResult run = RunQorvel(
        folder, {"--headless", "--frames", "2", "--width", "320", "--height", "180", "--screenshot", shot.string()});
    // Stops the test here on failure, since there may be no file to read then.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string bytes = ReadFileText(shot);
    ASSERT_GE(bytes.size(), 8u);
    // The eight bytes that open every PNG file. A name alone would not prove the format, as any
    // bytes can be saved under it.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // No temporary file may stay beside the finished picture.
    EXPECT_FALSE(fs::exists(folder / "shots" / "frame.PNG.partial"));
}

// Run from a folder of its own, away from the source tree, the client finds no assets: it says which folder it
// looked for and where, and stops instead of opening an empty window.
TEST(QorvelRun, WithoutItsAssetsFolderItSaysWhichFolderIsMissingAndStops) {
    testsupport::TempFolder folder;
    fs::create_directories(folder / "bin");
    // With an error code the link does not throw when it fails, for instance because the temporary
    // folder is on another file system. The copy below then takes its place.
    std::error_code linked;
    // A hard link (the binary is large): the executable's own folder is then this test's.
    fs::create_hard_link(QORVEL_EXECUTABLE, folder / "bin" / "qorvel", linked);
    if (linked) {
        fs::copy_file(QORVEL_EXECUTABLE, folder / "bin" / "qorvel");
    }
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    // The shell is there to change the working directory first, so that a search from there finds
    // no assets either. `exec` puts the client in the shell's place, which makes the status waited
    // for below the client's own. The single quotes keep a path with spaces in one piece.
    testsupport::ChildProcess client(
        {"/bin/sh", "-c", "cd '" + folder.Path().string() + "' && exec ./bin/qorvel --headless --frames 1"}, out, err,
        Environment(folder / "data", false));
    ASSERT_TRUE(client.Started()) << client.SpawnError();
    // Status 1 tells this failed start from refused arguments (2) and from a page that did not
    // settle in time (3).
    EXPECT_EQ(client.Wait(), 1);
    const std::string text = ReadFileText(err);
    EXPECT_TRUE(Contains(text, "the assets folder is missing: no assets/views in ")) << text;
    // The message is expected to name the resolved path, which differs from the folder's own when
    // a part of it is a symbolic link.
    EXPECT_TRUE(Contains(text, fs::canonical(folder / "bin").string())) << text;
}

// Without a display the client runs headless and says so once; nothing but its own log lines is printed.
TEST(QorvelRun, WithoutADisplayOneWarningSaysItRunsHeadless) {
    testsupport::TempFolder folder;
    // --headless is left out, and RunQorvel removes the display variables by default, so the
    // client has to find out by itself that there is no display.
    const RunResult run = RunQorvel(folder, {"--frames", "1"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    int warnings = 0;
    for (const std::string& line : Lines(run.Err)) {
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the prefix. A library's message on stderr has neither prefix and fails the test.
        const bool ours = line.rfind("[info] ", 0) == 0 || line.rfind("[warning] ", 0) == 0;
        EXPECT_TRUE(ours) << "a line the client did not write: " << line;
        if (line.rfind("[warning] ", 0) == 0) {
            warnings++;
            EXPECT_TRUE(Contains(line, "running headless")) << line;
        }
    }
    // None would mean a silent fallback, two a repeated message.
    EXPECT_EQ(warnings, 1) << run.Err;
}

// The counterpart of the test above: a headless run that was asked for may print [info] lines and
// nothing else to stderr.
TEST(QorvelRun, HeadlessOnRequestPrintsNoWarning) {
    testsupport::TempFolder folder;
    const RunResult run = RunQorvel(folder, {"--headless", "--frames", "1"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    for (const std::string& line : Lines(run.Err)) {
        EXPECT_EQ(line.rfind("[info] ", 0), 0u) << line;
    }
}

// The title page settles once the start-up chain has loaded everything offline ("Local" fetches no document).
TEST(QorvelRun, UntilStopsOnceTheTitlePageHasSettledAndSavesTheShot) {
    testsupport::TempFolder folder;
    fs::create_directories(folder / "shots");
    const fs::path shot = folder / "shots" / "intro.png";
    // No --frames here: reaching the page ends the run, and the timeout of 120 bounds it if the
    // page never settles.
    const RunResult run = RunQorvel(folder, {"--headless", "--width", "640", "--height", "360", "--until", "Intro_Root",
                                             "--timeout", "120", "--screenshot", shot.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(Contains(run.Err, "--until Intro_Root: the page is on top")) << run.Err;
    EXPECT_TRUE(Contains(run.Err, "LoadAll: ")) << "the tables were loaded first";
    // An empty or missing picture makes this comparison fail instead of throwing, because substr
    // accepts position 0 on an empty string.
    EXPECT_EQ(ReadFileText(shot).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(QorvelRun, UntilAPageThatNeverShowsFailsAfterItsTimeout) {
    testsupport::TempFolder folder;
    const RunResult run = RunQorvel(folder, {"--headless", "--until", "No_Such_Page", "--timeout", "3"});
    // The 3 is the client's exit status for this failure and has nothing to do with the timeout of
    // 3 given above.
    EXPECT_EQ(run.ExitCode, 3) << run.Err;
    EXPECT_TRUE(Contains(run.Err, "--until No_Such_Page: the page did not settle on top")) << run.Err;
}

} // namespace
