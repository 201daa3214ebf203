/*
 * Checks a persistent key-value store through real files: one Settings object writes, and a later
 * one on the same path reads, so the values must have passed through the disk. The fixture
 * supplies a folder and gathers the error lines logged meanwhile, which tests count or expect to
 * be absent. Beyond round trips, tests kill a forked writer, put damaged bytes in place of the
 * file, hold an SQLite lock on it, and choose a path where no file can be made. Inner blocks
 * matter: leaving one closes its store before the file is reopened or overwritten.
 */
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// A file that cannot be opened reads as an empty string, so a comparison with the expected bytes
// fails instead of throwing.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncation keeps the tail of a longer old file from surviving behind shorter new bytes. The
// stream closes on return, so a store opened next sees the whole content.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A temporary folder for the test's store, and the error lines logged meanwhile.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        _file = _folder / "settings.db";
        _logId = engine::Log::Subscribe([this](const engine::LogMessage& message) {
            // Only the Error level is gathered, so other log output cannot upset the tests that
            // count lines exactly.
            if (message.Level == engine::LogLevel::Error) {
                _errors.push_back(message.Domain + ": " + message.Text);
            }
        });
    }

    // The callback holds a pointer to this fixture, so it has to go before the fixture is
    // destroyed.
    void TearDown() override { engine::Log::Unsubscribe(_logId); }

    std::string Errors() const {
        std::string all;
        for (const std::string& line : _errors) {
            all += line + "\n";
        }
        return all;
    }

    testsupport::TempFolder _temp;
    // Initialised from _temp, so it must stay declared after it: members are built in declaration
    // order.
    fs::path _folder = _temp.Path();
    fs::path _file;
    std::vector<std::string> _errors;
    int _logId = 0;
};

TEST_F(SettingsTest, ValuesSurviveClosingAndReopening) {
    // The explicit length matters: built from the literal alone, the string would stop at the nul
    // and be just "a".
    const std::string withNul("a\0b", 3);
    {
        Settings store(_file);
        EXPECT_TRUE(store.SetInt("LOCAL_LANGUAGE", 1));
        EXPECT_TRUE(store.SetInt("min", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store.SetInt("max", std::numeric_limits<int>::max()));
        EXPECT_TRUE(store.SetFloat("volume", 0.1f));
        EXPECT_TRUE(store.SetFloat("negativeZero", -0.0f));
        // The smallest positive float turns into zero if it is rounded or flushed anywhere on the
        // way to the file and back.
        EXPECT_TRUE(store.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
        EXPECT_TRUE(store.SetFloat("infinite", -std::numeric_limits<float>::infinity()));
        EXPECT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
        EXPECT_TRUE(store.SetString("STRING_IP", "127.0.0.1"));
        EXPECT_TRUE(store.SetString("korean", "한국어 설정"));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetString("nul", withNul));
        EXPECT_TRUE(store.SetString(withNul, "key with a nul"));
        EXPECT_TRUE(store.SetInt("overwritten", 5));
        EXPECT_TRUE(store.SetInt("overwritten", 6));
        EXPECT_TRUE(store.SetInt("retyped", 5));
        EXPECT_TRUE(store.SetString("retyped", "now text"));
    }
    Settings store(_file);
    EXPECT_EQ(store.GetInt("LOCAL_LANGUAGE", -1), 1);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    // Compared by bits because -0.0f == 0.0f is true, so a plain comparison would miss a lost
    // sign. The default 1.0f makes a missing key fail as well.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("negativeZero", 1.0f)), std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("infinite"), -std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so equality cannot be used. The default is an ordinary
    // number, which keeps a missing key from passing.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
    EXPECT_EQ(store.GetString("STRING_IP"), "127.0.0.1");
    EXPECT_EQ(store.GetString("korean"), "한국어 설정");
    EXPECT_TRUE(store.HasKey("empty"));
    // An empty string is a stored value, not an absent one: the default must not replace it.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("nul"), withNul);
    EXPECT_EQ(store.GetString(withNul), "key with a nul");
    EXPECT_EQ(store.GetInt("overwritten"), 6);
    EXPECT_EQ(store.GetString("retyped"), "now text");
    // Writing the string replaced the integer 5 under this key, it was not kept beside it. The
    // default -7 differs from both 5 and 0, so neither an old value nor a plain zero can pass.
    EXPECT_EQ(store.GetInt("retyped", -7), -7);
    EXPECT_TRUE(_errors.empty()) << Errors();
}

TEST_F(SettingsTest, MissingKeysGiveTheDefault) {
    Settings store(_file);
    EXPECT_FALSE(store.HasKey("SetBGM_42"));
    EXPECT_EQ(store.GetInt("SetBGM_42", 1), 1);
    // With no default argument a missing integer reads as 0, and a missing string, further down,
    // as an empty one.
    EXPECT_EQ(store.GetInt("SetBGM_42"), 0);
    EXPECT_EQ(store.GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(store.GetString("FAKE_LOGIN_STRING", "none"), "none");
    EXPECT_EQ(store.GetString("FAKE_LOGIN_STRING"), "");
}

enum class Type { Int, Float, String };

// An ordered pair of two different types. Three types give 3 * 2 = 6 such pairs, and the table in
// the test lists them all.
struct MismatchCase {
    Type Written;
    Type Read;
};

TEST_F(SettingsTest, ReadingAnotherTypeGivesTheDefault) {
    const MismatchCase cases[] = {{Type::Int, Type::Float},    {Type::Int, Type::String}, {Type::Float, Type::Int},
                                  {Type::Float, Type::String}, {Type::String, Type::Int}, {Type::String, Type::Float}};
    // The three values all stand for five, so a store that converted between types would return 5,
    // 5.0f or "5" rather than the fallback.
    auto write = [](Settings& store, const std::string& key, Type type) {
        switch (type) {
        case Type::Int:
            return store.SetInt(key, 5);
        case Type::Float:
            return store.SetFloat(key, 5.0f);
        case Type::String:
            return store.SetString(key, "5");
        }
        return false;
    };
    // The fallbacks differ from everything the write helper stores, so a true result means the
    // default came back and not the value.
    auto readsDefault = [](const Settings& store, const std::string& key, Type type) {
        switch (type) {
        case Type::Int:
            return store.GetInt(key, -3) == -3;
        case Type::Float:
            return store.GetFloat(key, -3.5f) == -3.5f;
        case Type::String:
            return store.GetString(key, "fallback") == "fallback";
        }
        return false;
    };
    {
        Settings store(_file);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            std::string key = "key" + std::to_string(i);
            ASSERT_TRUE(write(store, key, cases[i].Written));
            EXPECT_TRUE(readsDefault(store, key, cases[i].Read)) << "case " << i << " before reopening";
            // A mismatched read must not drop the key: it is still present, only under another
            // type.
            EXPECT_TRUE(store.HasKey(key));
        }
    }
    Settings store(_file); // the type is kept in the file too
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string key = "key" + std::to_string(i);
        EXPECT_TRUE(readsDefault(store, key, cases[i].Read)) << "case " << i << " after reopening";
        // Reading with the type that was written must not give the fallback. This shows that the
        // defaults seen above came from the type check and not from a value lost on disk.
        EXPECT_FALSE(readsDefault(store, key, cases[i].Written)) << "case " << i << ": the value itself is lost";
    }
}

TEST_F(SettingsTest, DeletionsAreKeptAcrossReopening) {
    {
        Settings store(_file);
        ASSERT_TRUE(store.SetInt("kept", 1));
        ASSERT_TRUE(store.SetInt("deleted", 2));
        EXPECT_TRUE(store.DeleteKey("deleted"));
        // Deleting a key that does not exist counts as success, so callers need not check for it
        // first.
        EXPECT_TRUE(store.DeleteKey("never there"));
        EXPECT_FALSE(store.HasKey("deleted"));
        EXPECT_EQ(store.GetInt("deleted", -1), -1);
    }
    {
        Settings store(_file);
        EXPECT_TRUE(store.HasKey("kept"));
        EXPECT_FALSE(store.HasKey("deleted"));
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_FALSE(store.HasKey("kept"));
        // Written after DeleteAll by the same store, so the last block can tell that the wipe
        // removes earlier keys but not later ones.
        EXPECT_TRUE(store.SetString("after", "all"));
    }
    Settings store(_file);
    EXPECT_FALSE(store.HasKey("kept"));
    EXPECT_EQ(store.GetString("after"), "all");
}

TEST_F(SettingsTest, SaveFoldsEverythingIntoTheStoreFile) {
    Settings store(_file);
    ASSERT_TRUE(store.SetInt("SINGLE_TIMER_7", 125));
    ASSERT_TRUE(store.SetString("STRING_PORT", "8080"));
    EXPECT_TRUE(store.Save());

    // The store file alone, without its journal, now holds the values.
    fs::create_directory(_folder / "copy");
    // The copy is taken while the first store is still open, so only Save, and not the closing of
    // the store, can have brought the values into the main file.
    fs::copy_file(_file, _folder / "copy" / "settings.db");
    Settings copy(_folder / "copy" / "settings.db");
    EXPECT_EQ(copy.GetInt("SINGLE_TIMER_7"), 125);
    EXPECT_EQ(copy.GetString("STRING_PORT"), "8080");
    EXPECT_TRUE(_errors.empty()) << Errors();
}

// Writes until killed; after each write has returned, reports its number on the pipe.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int start, int reportFd) {
    Settings store(file);
    // Numbers run on without gaps from start, which lets the parent check every value from 0 up to
    // the last report.
    for (int i = start;; ++i) {
        std::string number = std::to_string(i);
        // The order carries meaning: "counter" is written last and && stops at the first failure,
        // so a counter of i implies that the int, text and float for i were saved before it.
        bool saved = store.SetInt("int" + number, i) && store.SetString("text" + number, "value " + number) &&
                     store.SetFloat("float" + number, static_cast<float>(i) / 4.0f) && store.SetInt("counter", i);
        if (!saved) {
            // _exit skips the exit handlers and stream flushing inherited from the parent test
            // process. The codes 3 and 4 show up in the parent's status message.
            _exit(3);
        }
        std::string line = number + "\n";
        // Sent only after all four setters returned true, so a number on the pipe is a promise
        // that its values are saved.
        if (write(reportFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            _exit(4);
        }
    }
}

TEST_F(SettingsTest, KilledWriterLosesNothingItReportedSaved) {
    // Each round kills the writer after a different number of reports, on the store the last kill left.
    int next = 0;
    for (int reportsBeforeKill : {1, 40, 173, 20}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The parent has no store open here, since the one at the end of each round is local to
        // the loop body. An SQLite connection must not be carried across a fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(_file, next, fds[1]);
        }
        // The parent's copy of the write end must be closed, or the draining loop below would
        // never see end of file and would block after the child's death.
        close(fds[1]);

        std::string reported;
        int lines = 0;
        char buffer[256];
        // One read can bring several lines, so the count may pass the target. The target is a
        // minimum, and the checks use the last number actually reported.
        while (lines < reportsBeforeKill) {
            ssize_t n = read(fds[0], buffer, sizeof(buffer));
            // End of file this early means the writer has ended, and the check of its exit status
            // below then fails the test.
            if (n <= 0) {
                break;
            }
            reported.append(buffer, static_cast<std::size_t>(n));
            lines = static_cast<int>(std::count(reported.begin(), reported.end(), '\n'));
        }
        kill(child, SIGKILL); // while it is in the middle of its next writes
        int status = 0;
        // Waiting first ensures the child is gone: it can add nothing more to the pipe, and it no
        // longer holds the store when the parent opens it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
        // Reports still in the pipe were made before the kill and count as saved too.
        ssize_t n = 0;
        while ((n = read(fds[0], buffer, sizeof(buffer))) > 0) {
            reported.append(buffer, static_cast<std::size_t>(n));
        }
        close(fds[0]);

        std::istringstream stream(reported);
        std::vector<int> saved;
        for (std::string line; std::getline(stream, line);) {
            saved.push_back(std::stoi(line));
        }
        ASSERT_GE(static_cast<int>(saved.size()), reportsBeforeKill);

        Settings store(_file);
        // Opening a store whose writer was killed is ordinary recovery and must not log an error.
        EXPECT_TRUE(_errors.empty()) << Errors();
        // Starts from 0 rather than from this round's first number, so values from earlier rounds
        // must survive the later kills too.
        for (int i = 0; i <= saved.back(); ++i) {
            std::string number = std::to_string(i);
            ASSERT_EQ(store.GetInt("int" + number, -1), i) << "round killed after " << reportsBeforeKill;
            ASSERT_EQ(store.GetString("text" + number), "value " + number);
            // Exact equality is sound here because quarters of small integers have exact float
            // forms: i = 5 gives 1.25.
            ASSERT_EQ(store.GetFloat("float" + number, -1.0f), static_cast<float>(i) / 4.0f);
        }
        // The write in progress at the kill is either all there or not there, never partly.
        EXPECT_GE(store.GetInt("counter", -1), saved.back());
        // The kill can fall after the counter was saved but before its report was sent. If the
        // last report was 40, the counter may be 40 or 41, but not 42, because 41 has to be
        // reported before 42 is begun.
        EXPECT_LE(store.GetInt("counter", -1), saved.back() + 1);
        // The store still takes writes.
        EXPECT_TRUE(store.SetInt("after kill", reportsBeforeKill));
        // Continues one past the last report. If 41 was partly written when the writer died, the
        // next round writes its keys again with the same values.
        next = saved.back() + 1;
    }
}

struct CorruptionCase {
    const char* Name;
    // Makes the bad file from a good one (which holds a few values).
    std::string (*Damage)(const std::string& good);
};

// Ignores its argument and gives the same 5000 bytes on every run, so a failure can be repeated.
// The first two are 13 and (7919 + 13) % 251 = 151.
std::string Garbage(const std::string&) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += static_cast<char>((i * 7919 + 13) % 251);
    }
    return bytes;
}

// The file passes a look at its signature, so the damage has to be found from what follows it.
std::string HeaderThenGarbage(const std::string& good) {
    std::string bytes = good.substr(0, 16); // "SQLite format 3" and its terminator
    bytes += Garbage(good);
    return bytes;
}

// Relies on 4096-byte pages and on a file longer than one page, since otherwise nothing would
// change. The byte at 4096 becomes 0xA5, the one at 4097 becomes 0xA4.
std::string DamagedPages(const std::string& good) {
    std::string bytes = good;
    // Keep the header page readable, ruin every page after it.
    for (std::size_t i = 4096; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    }
    return bytes;
}

// Only 17 bytes long, less than the 100-byte header of an SQLite database.
std::string TextFile(const std::string&) {
    return "LOCAL_LANGUAGE=1\n";
}

TEST_F(SettingsTest, UnreadableStoreIsLoggedKeptAsideAndReplaced) {
    const CorruptionCase cases[] = {{"garbage", Garbage},
                                    {"sqlite header then garbage", HeaderThenGarbage},
                                    {"damaged pages", DamagedPages},
                                    {"short text file", TextFile}};
    for (const CorruptionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied for each case so that the bad file is set aside under the plain ".corrupt" name.
        // A copy left by the case before would lead to a numbered name.
        for (const auto& entry : fs::directory_iterator(_folder)) {
            fs::remove_all(entry.path());
        }
        {
            Settings good(_file);
            // 300 values of 40 characters make 12000 bytes, so the data spreads over pages beyond
            // the first, which DamagedPages needs.
            for (int i = 0; i < 300; ++i) {
                ASSERT_TRUE(good.SetString("padding" + std::to_string(i), std::string(40, 'x')));
            }
            // Without Save some values could still sit in the journal, and the bytes read next
            // would not be the full store.
            ASSERT_TRUE(good.Save());
        }
        std::string bad = c.Damage(ReadBytes(_file));
        WriteBytes(_file, bad);
        _errors.clear();

        {
            Settings store(_file);
            // The bad file is reported once, on opening, and the message names the store's path.
            ASSERT_EQ(_errors.size(), 1u) << Errors();
            EXPECT_NE(_errors[0].find("settings: "), std::string::npos) << _errors[0];
            EXPECT_NE(_errors[0].find(_file.string()), std::string::npos) << _errors[0];
            EXPECT_EQ(ReadBytes(_folder / "settings.db.corrupt"), bad) << "the bad file is not kept as it was";

            EXPECT_FALSE(store.HasKey("padding0"));
            EXPECT_TRUE(store.SetInt("LOCAL_LANGUAGE", 0));
        }
        _errors.clear();
        // Opening again without an error shows that the replacement is a sound store on disk and
        // not just values held in memory.
        Settings reopened(_file);
        EXPECT_TRUE(_errors.empty()) << Errors();
        EXPECT_EQ(reopened.GetInt("LOCAL_LANGUAGE", -1), 0);
    }
}

// Opening and closing a store is enough to set a bad file aside. The second copy gets a numbered
// name, so it does not overwrite the first.
TEST_F(SettingsTest, EachUnreadableStoreIsKeptUnderItsOwnName) {
    WriteBytes(_file, "first bad file");
    { Settings store(_file); }
    WriteBytes(_file, "second bad file");
    { Settings store(_file); }
    EXPECT_EQ(ReadBytes(_folder / "settings.db.corrupt"), "first bad file");
    EXPECT_EQ(ReadBytes(_folder / "settings.db.corrupt.1"), "second bad file");
    EXPECT_EQ(_errors.size(), 2u) << Errors();
}

TEST_F(SettingsTest, StoreLockedByAnotherProgramIsLeftAlone) {
    {
        Settings store(_file);
        ASSERT_TRUE(store.SetInt("Agreement_9", 1));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(_file.c_str(), &holder), SQLITE_OK);
    // A second connection in the same process conflicts with the store's own just as another
    // program's would, so no child process is needed.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        Settings store(_file);
        EXPECT_EQ(_errors.size(), 1u) << Errors();
        EXPECT_FALSE(fs::exists(_folder / "settings.db.corrupt")) << "a busy store was taken for a bad one";
        // The write is refused rather than reported as saved, and the check after the lock is gone
        // finds the old value 1.
        EXPECT_FALSE(store.SetInt("Agreement_9", 0));
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the lock outlasts the COMMIT, so the connection must be closed as
    // well before the store can be opened normally.
    sqlite3_close(holder);
    _errors.clear();
    Settings store(_file);
    EXPECT_TRUE(_errors.empty()) << Errors();
    EXPECT_EQ(store.GetInt("Agreement_9"), 1);
}

TEST_F(SettingsTest, StoreThatCannotBeCreatedStillWorksForTheRun) {
    WriteBytes(_folder / "occupied", "a file where the folder should be");
    // The parent of this path is a regular file, so neither the folder nor the database can be
    // created.
    fs::path file = _folder / "occupied" / "settings.db";
    Settings store(file);
    ASSERT_EQ(_errors.size(), 1u) << Errors();
    EXPECT_NE(_errors[0].find(file.string()), std::string::npos) << _errors[0];
    EXPECT_EQ(ReadBytes(_folder / "occupied"), "a file where the folder should be");

    EXPECT_FALSE(store.SetInt("SetFX_1", 0)) << "a value that is not on disk is reported saved";
    // Returns the 0 just set and not the default 1: the value is held in memory although SetInt
    // reported that it was not saved.
    EXPECT_EQ(store.GetInt("SetFX_1", 1), 0);
    EXPECT_TRUE(store.HasKey("SetFX_1"));
    EXPECT_FALSE(store.Save());
}

TEST_F(SettingsTest, CurrentStoreLivesInThePersistentFolder) {
    engine::Paths::SetPersistentDataPath(_folder / "persistent");
    // Drops any store that is already current, so that the next Current() opens one under the new
    // folder.
    Settings::CloseCurrent();
    Settings& current = Settings::Current();
    EXPECT_EQ(current.File(), _folder / "persistent" / "settings.db");
    EXPECT_EQ(&Settings::Current(), &current);
    EXPECT_TRUE(current.SetInt("LAST_LOGIN_TYPE", 2));
    Settings::CloseCurrent();
    // The store was closed just before, so this call opens the file again and the 2 comes from
    // disk.
    EXPECT_EQ(Settings::Current().GetInt("LAST_LOGIN_TYPE"), 2);

    Settings& other = Settings::OpenCurrent(_folder / "other" / "store.db");
    EXPECT_EQ(&Settings::Current(), &other);
    EXPECT_FALSE(other.HasKey("LAST_LOGIN_TYPE"));
    // The current store and the persistent path are static and outlast the fixture, so both are
    // reset to keep later tests out of this folder.
    Settings::CloseCurrent();
    engine::Paths::SetPersistentDataPath({});
    EXPECT_TRUE(_errors.empty()) << Errors();
}

} // namespace
