// The developer run flag `--scene`: a developer build starts the monster-pattern test scene in place of the title
// and reaches its page headless; a Live build (QORVEL_LIVE_CLIENT, built by the test command) refuses the flag.

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileText;

// Only stderr is kept, as the checks below read log lines and refusals from there.
struct ClientRun {
    int ExitCode = -1;
    std::string Err;
};

// Takes the client's path as an argument, so one helper runs both the developer build and the Live
// one. `args` is a copy, so the program's name can be put in front of it.
ClientRun RunClient(const std::string& client, const testsupport::TempFolder& folder, std::vector<std::string> args) {
    args.insert(args.begin(), client);
    testsupport::ChildProcess process(
        std::move(args), folder / "out.txt", folder / "err.txt",
        testsupport::EnvironmentWith({"QORVEL_DATA_DIR", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                                     {"QORVEL_DATA_DIR=" + (folder / "data").string()}));
    ClientRun run;
    if (!process.Started()) {
        ADD_FAILURE() << "cannot start " << client << ": error " << process.SpawnError();
        return run;
    }
    // Longer than the --timeout of 120 used below, so a page that never settles is reported by the
    // client itself, with its log, before this wait runs out.
    run.ExitCode = process.Wait(std::chrono::seconds(180));
    run.Err = ReadFileText(folder / "err.txt");
    return run;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SceneFlag, ALocalBuildReachesTheTestPageHeadless) {
    testsupport::TempFolder folder;
    const ClientRun run =
        RunClient(QORVEL_EXECUTABLE, folder,
                  {"--headless", "--scene", "MonsterPattern", "--until", "MonsterPatternIntro", "--timeout", "120"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(Contains(run.Err, "--until MonsterPatternIntro: the page is on top")) << run.Err;
    EXPECT_TRUE(Contains(run.Err, "LoadLanguage: ")) << "the test scene's own loading ran";
    // Reaching the page is not enough: a run that went through the title first would have left
    // this text in the log.
    EXPECT_FALSE(Contains(run.Err, "BuildSetting.buildVersion")) << "the title's version check never ran";
}

TEST(SceneFlag, AnUnknownSceneIsRefusedBeforeAnythingStarts) {
    testsupport::TempFolder folder;
    // The name is well formed but unknown. Status 2 is the one for refused arguments.
    const ClientRun run = RunClient(QORVEL_EXECUTABLE, folder, {"--headless", "--scene", "Lobby"});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(Contains(run.Err, "--scene knows the scene \"MonsterPattern\" only, not \"Lobby\"")) << run.Err;
}

TEST(SceneFlag, ALiveBuildRefusesTheFlag) {
    const char* live = std::getenv("QORVEL_LIVE_CLIENT");
    // Unset and empty both mean that there is no such build, and the test is then skipped, not
    // failed. The null check must come first.
    if (!live || !*live) {
        GTEST_SKIP() << "no Live client given (scripts/test.sh builds one and sets QORVEL_LIVE_CLIENT)";
    }
    testsupport::TempFolder folder;
    const ClientRun run = RunClient(live, folder, {"--headless", "--scene", "MonsterPattern"});
    EXPECT_EQ(run.ExitCode, 2);
    // "MonsterPattern" is a scene the developer build accepts, so the refusal comes from the kind
    // of build and not from the name.
    EXPECT_TRUE(Contains(run.Err, "--scene works only in developer builds, not in \"Live\"")) << run.Err;
}

} // namespace
