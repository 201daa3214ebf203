// The "Live" client that the test command builds in a folder of its own (QORVEL_LIVE_CLIENT): no developer tool
// may be left in it, neither as code (its symbols) nor as text (its strings), and it still starts.

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ChildProcess;
using testsupport::ReadFileText;

// Each test gets its own fixture object, and so its own read of the variable and its own temp
// folder. Both content tests first look for something that must be present, so a broken tool or a
// wrong path cannot pass as a clean result.
class LiveBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An unset variable and an empty one are treated alike. Skipping here also keeps the test
        // body from running, so `client` is never empty in a test.
        const char* given = std::getenv("QORVEL_LIVE_CLIENT");
        if (!given || !*given) {
            GTEST_SKIP() << "no Live client given (scripts/test.sh builds one and sets QORVEL_LIVE_CLIENT)";
        }
        client = given;
    }

    // A tool by name, found on PATH as a shell would (the child is started without a search).
    static std::string Which(const std::string& name) {
        const char* path = std::getenv("PATH");
        // The fallback folder applies only when PATH is unset. A PATH that is set but empty yields
        // no folders, and the name comes back unchanged.
        std::istringstream folders(path ? path : "/usr/bin");
        for (std::string folder; std::getline(folders, folder, ':');) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            // An empty PATH entry, which a shell takes as the current folder, is passed over.
            if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
                return candidate.string();
            }
        }
        return name;
    }

    // The lines a tool prints about the client.
    std::vector<std::string> Lines(std::vector<std::string> command) {
        // The command needs at least the tool's name. The client goes last, so {"nm", "-C"} runs
        // as nm -C <client>.
        command[0] = Which(command[0]);
        command.push_back(client);
        ChildProcess tool(command, temp / "out.txt", temp / "err.txt", testsupport::EnvironmentWith({}, {}));
        // EXPECT is used because gtest's ASSERT macros need a function returning void. After a
        // failure the caller still gets the lines, perhaps none.
        EXPECT_TRUE(tool.Started()) << command[0] << ": error " << tool.SpawnError();
        EXPECT_EQ(tool.Wait(std::chrono::seconds(120)), 0) << ReadFileText(temp / "err.txt");
        std::vector<std::string> lines;
        std::istringstream in(ReadFileText(temp / "out.txt"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The match is a case-sensitive substring, so a name is found anywhere in a longer symbol.
    static std::vector<std::string> Containing(const std::vector<std::string>& lines, const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::string client;
    testsupport::TempFolder temp;
};

TEST_F(LiveBinaryTest, HasNoSymbolOfTheDeveloperTools) {
    // Without -C the C++ names stay mangled, and a text such as "DC::" could never match.
    const std::vector<std::string> symbols = Lines({"nm", "-C"});
    // The check reads real symbols: the title page's are there.
    ASSERT_FALSE(Containing(symbols, "Intro_Root::").empty()) << "nm listed no symbol of the title page";
    for (const char* name : {"DC::", "UIConsole", "Qorvel::Cheat", "LocalResponse::Cheat", "FakeLogin",
                             "MonsterPattern", "SetUserInfoForTest"}) {
        const std::vector<std::string> found = Containing(symbols, name);
        // The message is built only when the expectation fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(found.empty()) << name << " is in the Live client, first: " << found.front();
    }
}

TEST_F(LiveBinaryTest, HasNoTextOfTheDeveloperRequests) {
    // -a scans the whole binary, not just its loaded data sections.
    const std::vector<std::string> texts = Lines({"strings", "-a"});
    ASSERT_FALSE(Containing(texts, "auth/").empty()) << "strings found none of the client's request paths";
    for (const char* text : {"cheat/", "x-authorized-user-id"}) {
        const std::vector<std::string> found = Containing(texts, text);
        EXPECT_TRUE(found.empty()) << text << " is in the Live client, first: " << found.front();
    }
}

TEST_F(LiveBinaryTest, RefusesTheDeveloperFlags) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--login", "1001"}, std::vector<std::string>{"--console", "help"}}) {
        // After this the flag sits at args[1]: {client, "--login", "1001", "--headless"}. The
        // checks below rely on that index.
        args.insert(args.begin(), client);
        args.push_back("--headless");
        ChildProcess run(args, temp / "out.txt", temp / "err.txt", testsupport::EnvironmentWith({}, {}));
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait(std::chrono::seconds(30)), 2) << args[1];
        EXPECT_NE(ReadFileText(temp / "err.txt").find(args[1]), std::string::npos) << "the refusal names the flag";
    }
}

} // namespace
