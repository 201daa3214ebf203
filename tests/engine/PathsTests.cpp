/*
 * Checks how the persistent data folder is chosen, remembered, replaced and created, and where the
 * data folder lies. The fixture records the environment variables and the working folder, collects
 * error messages in _errors, and puts everything back afterwards, because all of this is
 * process-wide state. Paths remembers its first answer, so a test that changes a variable after a
 * query has to call SetPersistentDataPath({}) before the change can show.
 */
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Paths;

// Restores the variables a test changes, and the persistent folder resolution, afterwards.
class PathsTest : public testing::Test {
protected:
    void SetUp() override {
        // Resolving links up front lets expected paths built from _root compare equal to paths
        // derived from the working folder.
        _root = fs::canonical(_temp.Path());
        for (const char* name : Variables) {
            const char* value = std::getenv(name);
            // The value is copied because a later setenv may invalidate the pointer getenv
            // returned. nullopt keeps an unset variable apart from one set to the empty string.
            _saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        _cwd = fs::current_path();
        // The handler captures this, so TearDown has to unsubscribe it before the fixture is
        // destroyed.
        _logId = engine::Log::Subscribe([this](const engine::LogMessage& message) {
            if (message.Level == engine::LogLevel::Error) {
                _errors.push_back(message.Domain + ": " + message.Text);
            }
        });
        // An earlier query in the same process may have fixed a folder already; the empty path
        // makes the next query read the environment again.
        Paths::SetPersistentDataPath({});
    }

    void TearDown() override {
        engine::Log::Unsubscribe(_logId);
        fs::current_path(_cwd);
        for (auto& [name, value] : _saved) {
            Set(name, value);
        }
        // This comes after the variables are restored, so that no folder resolved from the test's
        // own values stays behind.
        Paths::SetPersistentDataPath({});
    }

    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // _saved keeps these pointers rather than copies, which works because string literals live as
    // long as the program.
    static constexpr const char* Variables[] = {"QORVEL_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    testsupport::TempFolder _temp;
    fs::path _root; // the temporary folder with links resolved
    fs::path _cwd;
    std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
    std::vector<std::string> _errors;
    int _logId = 0;
};

// The own variable names the folder itself, while the other two are bases that get a suffix:
// "@/own" expects "own", but "@/xdg" expects "xdg/qorvel".
struct ResolutionCase {
    const char* Name;
    std::optional<std::string> Own;  // QORVEL_DATA_DIR, relative to the test root unless absolute-looking
    std::optional<std::string> Xdg;  // XDG_DATA_HOME
    std::optional<std::string> Home; // HOME
    std::string Expected;            // relative to the test root
};

TEST_F(PathsTest, PersistentFolderFollowsTheEnvironmentInOrder) {
    // "@" stands for the test root, so relative values stay relative.
    const ResolutionCase cases[] = {
        {"own variable first", "@/own", "@/xdg", "@/home", "own"},
        {"xdg data home next", std::nullopt, "@/xdg", "@/home", "xdg/qorvel"},
        {"empty own variable ignored", "", "@/xdg", "@/home", "xdg/qorvel"},
        {"home last", std::nullopt, std::nullopt, "@/home", "home/.local/share/qorvel"},
        {"empty xdg ignored", std::nullopt, "", "@/home", "home/.local/share/qorvel"},
        {"relative xdg ignored", std::nullopt, "relative/xdg", "@/home", "home/.local/share/qorvel"},
        {"relative own variable is made absolute", "relative/own", "@/xdg", "@/home", "relative/own"},
        {"nested folders created", "@/a/b/c", std::nullopt, "@/home", "a/b/c"},
    };
    fs::current_path(_root); // relative values resolve against the working folder
    for (const ResolutionCase& c : cases) {
        // Only a leading "@" is replaced, so "@/xdg" becomes the root followed by "/xdg". Unset,
        // empty and relative values pass through unchanged, since those are cases of their own.
        auto expand = [&](const std::optional<std::string>& value) -> std::optional<std::string> {
            if (!value || value->rfind("@", 0) != 0) {
                return value;
            }
            return _root.string() + value->substr(1);
        };
        Set("QORVEL_DATA_DIR", expand(c.Own));
        Set("XDG_DATA_HOME", expand(c.Xdg));
        Set("HOME", expand(c.Home));
        // Without this reset, each later case would get the folder resolved for the first one.
        Paths::SetPersistentDataPath({});

        fs::path folder = Paths::PersistentDataPath();
        EXPECT_EQ(folder, _root / c.Expected) << c.Name;
        EXPECT_TRUE(folder.is_absolute()) << c.Name;
        EXPECT_TRUE(fs::is_directory(folder)) << c.Name;
    }
    fs::current_path(_cwd);
    // The streamed part is evaluated only when the expectation fails, so front() is not reached
    // while the list is empty.
    EXPECT_TRUE(_errors.empty()) << _errors.front();
}

TEST_F(PathsTest, ResolvedOnceThenKeptUntilReset) {
    Set("QORVEL_DATA_DIR", (_root / "first").string());
    EXPECT_EQ(Paths::PersistentDataPath(), _root / "first");
    Set("QORVEL_DATA_DIR", (_root / "second").string());
    EXPECT_EQ(Paths::PersistentDataPath(), _root / "first");
    Paths::SetPersistentDataPath({});
    EXPECT_EQ(Paths::PersistentDataPath(), _root / "second");
}

TEST_F(PathsTest, ReplacementWinsOverTheEnvironmentAndIsCreated) {
    Set("QORVEL_DATA_DIR", (_root / "env").string());
    Paths::SetPersistentDataPath(_root / "custom" / "deep");
    EXPECT_EQ(Paths::PersistentDataPath(), _root / "custom" / "deep");
    EXPECT_TRUE(fs::is_directory(_root / "custom" / "deep"));
    // With a replacement in place the environment's folder must not even be created as a side
    // effect.
    EXPECT_FALSE(fs::exists(_root / "env"));

    Paths::SetPersistentDataPath({});
    EXPECT_EQ(Paths::PersistentDataPath(), _root / "env");
}

TEST_F(PathsTest, RemovedFolderIsCreatedAgain) {
    Paths::SetPersistentDataPath(_root / "data");
    ASSERT_TRUE(fs::is_directory(Paths::PersistentDataPath()));
    // The path stays remembered while the folder vanishes, so the next query has to check the disk
    // again and not just repeat its answer.
    fs::remove_all(_root / "data");
    EXPECT_EQ(Paths::PersistentDataPath(), _root / "data");
    EXPECT_TRUE(fs::is_directory(_root / "data"));
}

TEST_F(PathsTest, FolderThatCannotBeCreatedIsLoggedAndStillAnswered) {
    // The temporary stream closes at the end of this statement, so a plain file already occupies
    // the path when it is set as the folder.
    std::ofstream(_root / "occupied") << "a file, not a folder";
    Paths::SetPersistentDataPath(_root / "occupied");
    EXPECT_EQ(Paths::PersistentDataPath(), _root / "occupied");
    // Setting and querying together may log one error, not one each. The assertion also guards the
    // indexing below.
    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors[0].find("paths: "), std::string::npos) << _errors[0];
    EXPECT_NE(_errors[0].find((_root / "occupied").string()), std::string::npos) << _errors[0];
}

TEST_F(PathsTest, DataFolderHoldsTheRunningExecutable) {
    fs::path folder = Paths::DataPath();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::is_directory(folder));
    // This relies on the test program being named engine_tests; renaming the build target means
    // changing this line.
    EXPECT_TRUE(fs::exists(folder / "engine_tests")) << folder;
    fs::current_path(_root); // independent of the working folder
    EXPECT_EQ(Paths::DataPath(), folder);
}

} // namespace
