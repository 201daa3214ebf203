/*
 * Checks how TableUnpack turns archive bytes into table files: which entry names are accepted,
 * where they land, and what is left on disk after a failure. The tests build archives in memory
 * with MakeZip, unpack them into a folder below a temporary one and compare the complete file
 * listing, so a stray file fails a test just as a missing one does. ContainedTarget is also tested
 * on its own with fixed paths, and CopyTables, the route from a local folder, has to follow the
 * same suffix rule for files at the top level.
 */
#include "net/TableUnpack.h"

#include "net/ZipArchiveMaker.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using nettest::MakeZip;
using nettest::ZipEntry;

namespace {

using testsupport::FilesUnder;
using testsupport::ReadFile;



class TableUnpackTest : public ::testing::Test {
protected:
    testsupport::TempFolder temp;
    // Not created here, so Unpack has to make the folder itself unless a test has put something
    // there first.
    fs::path destination = temp.Path() / "BaseTable";
};

// ---- which entries land where ----

struct EntryCase {
    std::string Label;
    std::string EntryName;
    // An empty list means the entry is skipped. Unpack still has to return success then, because
    // the test asserts Ok for every case.
    std::vector<std::string> Expected; // files under the temporary folder afterwards
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.Label;
}

class TableUnpackEntryTest : public TableUnpackTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TableUnpackEntryTest, WritesOnlyContainedJsonEntries) {
    const EntryCase& c = GetParam();
    // Gives the entry "../BaseTableX/y.json" an existing folder to land in, should containment
    // ever be judged by a string prefix.
    fs::create_directories(temp.Path() / "BaseTableX");
    const std::string archive = MakeZip({{c.EntryName, R"([{"Id":1}])"}});

    ASSERT_TRUE(TableUnpack::Unpack(archive, destination).Ok());

    // Lists from the parent of the destination, so a file that climbed out would appear too. Empty
    // folders do not count, which is why BaseTableX is never expected.
    EXPECT_EQ(FilesUnder(temp.Path()), c.Expected);
    for (const std::string& file : c.Expected) {
        EXPECT_EQ(ReadFile(temp.Path() / file), R"([{"Id":1}])") << file;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, TableUnpackEntryTest,
    ::testing::Values(
        EntryCase{"Plain", "TableSkill.json", {"BaseTable/TableSkill.json"}},
        EntryCase{"UpperCaseSuffix", "TableSkill.JSON", {"BaseTable/TableSkill.JSON"}},
        EntryCase{"MixedCaseSuffix", "a.Json", {"BaseTable/a.Json"}}, EntryCase{"OtherSuffix", "notes.txt", {}},
        EntryCase{"SuffixInside", "a.json.bak", {}}, EntryCase{"SubFolder", "sub/b.json", {"BaseTable/sub/b.json"}},
        EntryCase{"DotSegmentsInside", "sub/../c.json", {"BaseTable/c.json"}}, EntryCase{"ClimbsOut", "../x.json", {}},
        EntryCase{"ClimbsIntoSiblingWithSamePrefix", "../BaseTableX/y.json", {}},
        EntryCase{"ClimbsOutDeep", "sub/../../z.json", {}}, EntryCase{"Absolute", "/abs.json", {}},
        EntryCase{"BackslashAbsolute", "\\abs.json", {}}, EntryCase{"OnlyDotDot", "..json", {"BaseTable/..json"}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.Label; });

// An empty path is the answer for a refused name. The folder itself, reached by "." or "", is
// refused as well, since a table needs a file name below it.
TEST(TableUnpackNames, ContainmentComparesWholeComponents) {
    const fs::path folder = "/data/BaseTable";
    EXPECT_EQ(TableUnpack::ContainedTarget(folder, "a.json"), fs::path("/data/BaseTable/a.json"));
    EXPECT_TRUE(TableUnpack::ContainedTarget(folder, "../BaseTableX/a.json").empty());
    EXPECT_TRUE(TableUnpack::ContainedTarget(folder, "..").empty());
    EXPECT_TRUE(TableUnpack::ContainedTarget(folder, ".").empty());
    EXPECT_TRUE(TableUnpack::ContainedTarget(folder, "").empty());
    // Absolute names are refused even when they point inside the folder.
    EXPECT_TRUE(TableUnpack::ContainedTarget(folder, "/data/BaseTable/a.json").empty());
    // A trailing slash gives the folder path an empty last component, which must not upset the
    // comparison by components.
    EXPECT_EQ(TableUnpack::ContainedTarget("/data/BaseTable/", "a.json"), fs::path("/data/BaseTable/a.json"));
}

// ---- the folder over several archives ----

TEST_F(TableUnpackTest, CreatesTheFolderAndWritesEveryTableInArchiveOrder) {
    // The text file sits between the two tables to show that a skipped entry does not end the
    // loop.
    const std::string archive = MakeZip({{"TableA.json", "[1]"}, {"readme.txt", "x"}, {"TableB.json", "[2]"}});

    ASSERT_TRUE(TableUnpack::Unpack(archive, destination).Ok());

    EXPECT_EQ(FilesUnder(destination), (std::vector<std::string>{"TableA.json", "TableB.json"}));
    EXPECT_EQ(ReadFile(destination / "TableB.json"), "[2]");
}

TEST_F(TableUnpackTest, ANewArchiveReplacesItsTablesAndLeavesStaleOnes) {
    ASSERT_TRUE(TableUnpack::Unpack(MakeZip({{"TableA.json", "[1]"}, {"TableOld.json", "[0]"}}), destination).Ok());
    ASSERT_TRUE(TableUnpack::Unpack(MakeZip({{"TableA.json", "[10]"}}), destination).Ok());
    // The same archive once more: unpacking over identical files has to succeed and change
    // nothing.
    ASSERT_TRUE(TableUnpack::Unpack(MakeZip({{"TableA.json", "[10]"}}), destination).Ok());

    EXPECT_EQ(ReadFile(destination / "TableA.json"), "[10]");
    EXPECT_EQ(ReadFile(destination / "TableOld.json"), "[0]");
    EXPECT_EQ(FilesUnder(destination), (std::vector<std::string>{"TableA.json", "TableOld.json"}));
}

TEST_F(TableUnpackTest, ACorruptEntryFailsAndLeavesItsTargetAsItWas) {
    temp.Write("BaseTable/TableB.json", "[\"previous\"]");
    const std::string data(4096, 'q');
    // Only the middle entry is damaged, so the outcome shows what happens to a good entry before
    // it and a good entry after it.
    const std::string archive =
        nettest::Damage(MakeZip({{"TableA.json", "[1]"}, {"TableB.json", data, true}, {"TableC.json", "[3]"}}), data);

    const engine::Result<void> result = TableUnpack::Unpack(archive, destination);

    ASSERT_FALSE(result.Ok());
    // The error names the entry, so a broken table can be told from the others in the archive.
    EXPECT_NE(result.ErrorText().find("TableB.json"), std::string::npos) << result.ErrorText();
    EXPECT_EQ(ReadFile(destination / "TableB.json"), "[\"previous\"]");
    // Written before the broken entry: kept; after it: not reached. No temporary file is left.
    EXPECT_EQ(FilesUnder(destination), (std::vector<std::string>{"TableA.json", "TableB.json"}));
}

TEST_F(TableUnpackTest, BytesThatAreNoArchiveFail) {
    const std::string archive = MakeZip({{"TableA.json", "[1]"}});
    // Three kinds of bad input: no bytes, plain text, and the first half of a real archive. The
    // half begins like a ZIP file but lacks the central directory, which stands at the end.
    for (const std::string& bytes :
         {std::string(), std::string("not a zip at all"), archive.substr(0, archive.size() / 2)}) {
        const engine::Result<void> result = TableUnpack::Unpack(bytes, destination);
        ASSERT_FALSE(result.Ok());
        EXPECT_NE(result.ErrorText().find("archive"), std::string::npos) << result.ErrorText();
    }
    EXPECT_TRUE(FilesUnder(destination).empty());
}

TEST_F(TableUnpackTest, AnEntryThatCannotBeWrittenFails) {
    // A folder in the way of the target: the rename over it fails.
    fs::create_directories(destination / "TableA.json" / "inside");

    const engine::Result<void> result = TableUnpack::Unpack(MakeZip({{"TableA.json", "[1]"}}), destination);

    ASSERT_FALSE(result.Ok());
    // The listing holds files only, so the blocking folder does not show; a temporary file left by
    // the failed rename would.
    EXPECT_EQ(FilesUnder(destination), std::vector<std::string>{});
}

// ---- the local copy ----

TEST_F(TableUnpackTest, CopyTablesTakesTopLevelJsonFilesOnly) {
    const fs::path source = temp.Path() / "design";
    temp.Write("design/TableA.json", "[1]");
    temp.Write("design/notes.txt", "x");
    temp.Write("design/nested/TableN.json", "[9]");
    // Differs from the source, so the final read proves that an existing table is overwritten and
    // not skipped.
    temp.Write("BaseTable/TableA.json", "[old]");

    ASSERT_TRUE(TableUnpack::CopyTables(source, destination).Ok());

    EXPECT_EQ(FilesUnder(destination), std::vector<std::string>{"TableA.json"});
    EXPECT_EQ(ReadFile(destination / "TableA.json"), "[1]");
}

} // namespace
