// A copy of the design tables with one file damaged on disk: the load names the table that did not load whole,
// with its reason, and logs one line for it (a missing file logs nothing here: the start-up reports it).

#include "data/Table.h"

#include "data/TableRegistry.h"
#include "data/tables/TableCardProb.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableString.h"
#include "data/tables/TableTutorial.h"
#include "data/tables/TableUserLevel.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::TableFixture;

// What a case does to the copied folder.
enum class Damage { Truncate, Empty, Replace, Delete, DeleteAllMatching };

// One row of the suite: the damage to do, the table to load afterwards, and the failure expected
// from that load.
struct FailureCase {
    const char* Name;
    const char* File; // the file damaged (for DeleteAllMatching: the start of the names deleted)
    Damage Kind;
    const char* Text; // Replace: the new content
    // A function instead of a ready pointer, so the class is looked up in the registry when the
    // test runs and not while the list of cases is being built.
    const TableClass* (*Class)();
    // Can differ from File: when all files of a pattern are deleted, File is the prefix
    // "CardProb_" but the failure names the pattern "CardProb_.*.json".
    const char* FailedFile;
    const char* Reason; // a part of the reason
    // Also decides the expected log: no error line for a missing file, one for any other damage.
    bool Missing;
};

// Gives each table type a plain function of the same signature, so that its address fits the Class
// field.
template <class T> const TableClass* ClassOf() {
    return TableRegistry::Find<T>();
}

class TableLoadFailuresTest : public ::testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override {
        // The damage is done to a copy in a temporary folder, so the design files themselves are
        // not changed and every case starts from a whole set.
        for (const auto& entry : fs::directory_iterator(TableFixture::DesignFolder())) {
            fs::copy_file(entry.path(), folder / entry.path().filename().string());
        }
    }

    void Apply(const FailureCase& test) {
        const fs::path file = folder / test.File;
        switch (test.Kind) {
        case Damage::Truncate: {
            // Read before the write, which replaces the file. The cut counts bytes, so 1001 bytes
            // leave the first 500, and it can fall inside a JSON value or a multi-byte character.
            const std::string text = testsupport::ReadFile(file);
            folder.Write(test.File, text.substr(0, text.size() / 2));
            break;
        }
        case Damage::Empty:
            folder.Write(test.File, "");
            break;
        case Damage::Replace:
            folder.Write(test.File, test.Text);
            break;
        case Damage::Delete:
            fs::remove(file);
            break;
        case Damage::DeleteAllMatching:
            for (const auto& entry : fs::directory_iterator(folder.Path())) {
                // Compares only the start of the name, so the files of every character and group
                // go at once.
                if (entry.path().filename().string().starts_with(test.File)) {
                    fs::remove(entry.path());
                }
            }
            break;
        }
    }

    engine::Engine engine;
    testsupport::LogCapture log;
    testsupport::TempFolder folder;
};

TEST_P(TableLoadFailuresTest, NamesTheTableAndItsReasonUntilItLoadsWholeAgain) {
    const FailureCase& test = GetParam();
    TableFixture tables(folder.Path(), Define::LangType::KR);
    Apply(test);

    // A damaged or missing file still gives a table, so the returned pointer does not reveal the
    // problem; the list of failures does.
    ASSERT_NE(Table::Load(*test.Class()), nullptr);

    const std::vector<TableLoadFailure> failures = Table::LoadFailures();
    // Only one class is loaded, so exactly one entry is expected. Fatal because the first element
    // is read next.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].File, test.FailedFile);
    EXPECT_FALSE(failures[0].Reason.empty());
    EXPECT_NE(failures[0].Reason.find(test.Reason), std::string::npos) << failures[0].Reason;
    EXPECT_EQ(failures[0].Missing, test.Missing);
    EXPECT_EQ(log.CountErrors(), test.Missing ? 0 : 1) << "one line for the table, none for a missing file";

    // The repaired folder loads whole, and the class's failure goes with its new load.
    for (const auto& entry : fs::directory_iterator(TableFixture::DesignFolder())) {
        // Overwriting is needed because the undamaged files are still there, and copy_file would
        // fail on them by default. Deleted files come back through the same loop.
        fs::copy_file(entry.path(), folder / entry.path().filename().string(), fs::copy_options::overwrite_existing);
    }
    ASSERT_NE(Table::Load(*test.Class()), nullptr);
    EXPECT_TRUE(Table::LoadFailures().empty());
}

// The function at the end turns each case's Name into part of the test's name, so the names must
// be unique and use only characters GoogleTest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, TableLoadFailuresTest,
    ::testing::Values(FailureCase{"TruncatedStringFile", "String_KR.json", Damage::Truncate, "", &ClassOf<TableString>,
                                  "String_KR.json", "", false},
                      FailureCase{"EmptiedUserLevel", "UserLevel.json", Damage::Empty, "", &ClassOf<TableUserLevel>,
                                  "UserLevel.json", "", false},
                      FailureCase{"WrongTypedCharacterData", "CharacterData.json", Damage::Replace,
                                  R"([{"Id": [1], "Group": 1}])", &ClassOf<TableCharacterData>, "CharacterData.json",
                                  "do not fit", false},
                      FailureCase{"CharacterDataNotAList", "CharacterData.json", Damage::Replace, R"({"Id": 1})",
                                  &ClassOf<TableCharacterData>, "CharacterData.json", "", false},
                      FailureCase{"DeletedTutorial", "Tutorial.json", Damage::Delete, "", &ClassOf<TableTutorial>,
                                  "Tutorial.json", "file not found", true},
                      FailureCase{"DeletedStringFileOfTheLanguage", "String_KR.json", Damage::Delete, "",
                                  &ClassOf<TableString>, "String_KR.json", "file not found", true},
                      FailureCase{"NoFileOfAPattern", "CardProb_", Damage::DeleteAllMatching, "",
                                  &ClassOf<TableCardProb>, "CardProb_.*.json", "file not found", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TableLoadFailures, TheDesignTablesLoadWholeAndAFolderThatCannotBeListedFailsEveryClass) {
    engine::Engine engine;
    testsupport::LogCapture log;
    {
        // The inner scope destroys this fixture before the second part begins, and the check after
        // it confirms that no failures are left over to be mixed with the new one.
        TableFixture tables(TableFixture::DesignFolder(), Define::LangType::EN);
        ASSERT_GT(tables.LoadAll(), 0);
        for (const TableLoadFailure& failure : Table::LoadFailures()) {
            // The data tests register fixture classes of their own, which have no file here.
            EXPECT_TRUE(failure.File.starts_with("Fixture")) << failure.File << " : " << failure.Reason;
        }
    }
    EXPECT_TRUE(Table::LoadFailures().empty()) << "emptying the registry forgets the failures";

    testsupport::TempFolder folder;
    // The subfolder is never created, so listing it fails before any single file can be looked
    // for.
    TableFixture tables(folder / "absent", Define::LangType::EN);
    // Unlike a damaged file, a folder that cannot be listed gives no table at all.
    EXPECT_EQ(Table::Load(*TableRegistry::Find<TableUserLevel>()), nullptr);
    const std::vector<TableLoadFailure> failures = Table::LoadFailures();
    ASSERT_EQ(failures.size(), 1u);
    // The entry still names the file the class wanted, although the reason concerns the folder.
    EXPECT_EQ(failures[0].File, "UserLevel.json");
    EXPECT_NE(failures[0].Reason.find("Not found any json file"), std::string::npos);
    EXPECT_FALSE(failures[0].Missing) << "the folder's failure is logged by the load";
    EXPECT_TRUE(log.HasError("Not found any json file : TableUserLevel"));
}

} // namespace
