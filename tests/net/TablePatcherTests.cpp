/*
 * Runs TablePatcher::DownloadTable against a fake game server and a temporary folder, then checks
 * the task's outcome, the failure text and the files on disk. SetUp points the table path into
 * that folder and publishes version data whose table URL leads to the server. A test prepares an
 * archive or a reply, starts the patcher with Run, pumps it with Finish and only then reads the
 * task. A build named "Local" takes another route and copies from a design folder without a
 * request. The paths and the version data are static, so TearDown clears them before the next
 * test.
 */
#include "net/TablePatcher.h"

#include "data/Table.h"
#include "engine/Engine.h"
#include "net/MqttTestSupport.h"
#include "net/ServerDefine.h"
#include "net/ZipArchiveMaker.h"
#include "support/TaskChecks.h"
#include "support/FakeGameServerDocuments.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using nettest::MakeZip;
using testsupport::FakeGameServer;

namespace {

using testsupport::FailureOf;

using testsupport::FilesUnder;
using testsupport::ReadFile;




class TablePatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Table::SetTablePath(destination);
        // The table URL ends in a slash and the tests expect the request at
        // tables/v7/table_data.zip, so URL, version and file name must be joined with single
        // slashes.
        ServerDefine::VersionData = ::VersionData{.live = ::VersionInfo{.clientVersion = "19",
                                                                        .tableUrl = server.Http().Url("/tables/"),
                                                                        .authUrl = "https://api.test/",
                                                                        .tableVersion = "v7",
                                                                        .bundleVersion = "b"},
                                                  .review = std::nullopt};
    }
    void TearDown() override {
        Table::SetTablePath({});
        // SetUp does not set the local source, but the "Local" tests do, and the static value
        // would otherwise outlive them.
        TablePatcher::SetLocalSource({});
        ServerDefine::VersionData.reset();
    }
    // Gives false if the task is still open when the pumping ends. Callers wrap it in ASSERT_TRUE,
    // so an unfinished task stops the test before its outcome is read.
    bool Finish(const engine::Task<void>& task) {
        return nettest::PumpUntil([&] { return task.IsCompleted(); }, 10, 1.0f / 60);
    }
    engine::Task<void> Run(std::string buildVersion = "Live") {
        return patcher.DownloadTable({}, std::move(buildVersion));
    }

    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    // Computed from temp, so it has to stay declared below it: members are initialised in
    // declaration order.
    fs::path destination = temp.Path() / "data" / "BaseTable";
    engine::Engine eng;
    testsupport::FakeGameServer server;
    TablePatcher patcher;
};

TEST_F(TablePatcherTest, UnpacksTheArchiveOfTheActiveTableVersion) {
    // This sibling's name starts with "BaseTable". A containment check that compared plain strings
    // would let "../BaseTableX/y.json" through, and the folder exists so that the file could
    // really land there.
    fs::create_directories(temp.Path() / "data" / "BaseTableX");
    temp.Write("data/BaseTable/TableStale.json", "[\"kept\"]");
    temp.Write("data/BaseTable/TableA.json", "[\"old\"]");
    testsupport::ServeArchive(server, "tables/v7/table_data.zip",
                              MakeZip({{"TableA.json", "[1]"},
                                       {"TableB.JSON", "[2]"},
                                       {"readme.txt", "x"},
                                       {"../x.json", "[3]"},
                                       {"../BaseTableX/y.json", "[4]"},
                                       {"/abs.json", "[5]"}}));

    auto task = Run();
    ASSERT_TRUE(Finish(task));

    ASSERT_TRUE(task.IsSucceeded()) << FailureOf(task);
    EXPECT_EQ(server.Count("tables/v7/table_data.zip"), 1);
    // The listing starts one level above the destination, so "../x.json" would show up as "x.json"
    // if it were written. What remains is the replaced TableA, the new TableB with its upper-case
    // suffix, and the stale table that the archive does not mention.
    EXPECT_EQ(
        FilesUnder(temp.Path() / "data"),
        (std::vector<std::string>{"BaseTable/TableA.json", "BaseTable/TableB.JSON", "BaseTable/TableStale.json"}));
    EXPECT_EQ(ReadFile(destination / "TableA.json"), "[1]");
    EXPECT_EQ(ReadFile(destination / "TableStale.json"), "[\"kept\"]");
    // An absolute entry name would escape the temporary folder altogether, so the file system root
    // is checked separately.
    EXPECT_FALSE(fs::exists("/abs.json"));
}

TEST_F(TablePatcherTest, ACorruptEntryFailsAndLeavesItsTableAsItWas) {
    temp.Write("data/BaseTable/TableB.json", "[\"previous\"]");
    const std::string data(4096, 'q');
    // The entry is stored uncompressed so that Damage can find its 4096 bytes and flip one; the
    // archive still opens, but the entry fails its checksum.
    testsupport::ServeArchive(server, "tables/v7/table_data.zip",
                              nettest::Damage(MakeZip({{"TableB.json", data, true}}), data));

    auto task = Run();
    ASSERT_TRUE(Finish(task));

    ASSERT_TRUE(task.IsFaulted());
    EXPECT_NE(FailureOf(task).find("TableB.json"), std::string::npos) << FailureOf(task);
    EXPECT_EQ(ReadFile(destination / "TableB.json"), "[\"previous\"]");
    // The exact listing also proves that no half-written or temporary file stays beside the old
    // table.
    EXPECT_EQ(FilesUnder(destination), std::vector<std::string>{"TableB.json"});
}

struct TransferCase {
    // Becomes part of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string Label;
    // Sets up the reply before the download starts. It gets a good archive, so a case can send
    // usable bytes with a bad status or a broken transfer.
    std::function<void(FakeGameServer&, const std::string& archive)> Serve;
};

// googletest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const TransferCase& c, std::ostream* out) {
    *out << c.Label;
}

class TablePatcherTransferTest : public TablePatcherTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(TablePatcherTransferTest, AFailedTransferFailsWithTheFileName) {
    const std::string archive = MakeZip({{"TableA.json", std::string(20000, 'a')}});
    GetParam().Serve(server, archive);

    auto task = Run();
    ASSERT_TRUE(Finish(task));

    ASSERT_TRUE(task.IsFaulted());
    // The text is the same for every case and names only the file, not the URL or the status.
    EXPECT_EQ(FailureOf(task), "Can not download File: table_data.zip");
    EXPECT_FALSE(fs::exists(destination / "TableA.json"));
    // Exactly one error is logged per failed download, so neither silence nor a repeated message
    // passes.
    EXPECT_EQ(log.CountErrors("Download "), 1);
}

// "NotFound" registers no answer for the archive's path. The other cases do, each breaking the
// transfer in a different way.
INSTANTIATE_TEST_SUITE_P(
    Transfers, TablePatcherTransferTest,
    ::testing::Values(TransferCase{"NotFound", [](FakeGameServer&, const std::string&) {}},
                      TransferCase{"ServerError",
                                   [](FakeGameServer& s, const std::string& archive) {
                                       // The body is the intact archive, so a patcher that
                                       // unpacked it without looking at the status would write
                                       // TableA.json and fail the test.
                                       s.Answer("tables/v7/table_data.zip", FakeGameServer::Status(500, archive));
                                   }},
                      TransferCase{"CutBody",
                                   [](FakeGameServer& s, const std::string& archive) {
                                       // Here the status is a good 200, so the failure has to come
                                       // from the incomplete body.
                                       s.Answer("tables/v7/table_data.zip",
                                                FakeGameServer::Truncated(FakeGameServer::Status(200, archive), 100));
                                   }},
                      TransferCase{"Dropped",
                                   [](FakeGameServer& s, const std::string&) {
                                       s.Answer("tables/v7/table_data.zip", FakeGameServer::Dropped());
                                   }}),
    [](const ::testing::TestParamInfo<TransferCase>& info) { return info.param.Label; });

TEST_F(TablePatcherTest, ARefusedConnectionFailsWithTheFileName) {
    {
        // The server lives only for this block: it yields a URL with a real port and is destroyed
        // at the brace, so nothing listens there when Run connects.
        testsupport::LoopbackHttpServer gone;
        ServerDefine::VersionData->live->tableUrl = gone.Url("/tables");
    }
    auto task = Run();
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(FailureOf(task), "Can not download File: table_data.zip");
    EXPECT_EQ(log.CountErrors("Download "), 1);
}

TEST_F(TablePatcherTest, ALocalBuildCopiesTheTopLevelJsonFilesOfTheDesignFolder) {
    temp.Write("design/TableA.json", "[1]");
    temp.Write("design/notes.txt", "x");
    // Lies one level down and must not be copied, neither as nested/TableN.json nor flattened to
    // TableN.json.
    temp.Write("design/nested/TableN.json", "[9]");
    temp.Write("data/BaseTable/TableA.json", "[old]");
    temp.Write("data/BaseTable/TableOld.json", "[0]");
    TablePatcher::SetLocalSource(temp.Path() / "design");

    auto task = Run("Local");
    ASSERT_TRUE(Finish(task));

    ASSERT_TRUE(task.IsSucceeded()) << FailureOf(task);
    // TableA.json is overwritten, while TableOld.json, which has no counterpart in the design
    // folder, stays.
    EXPECT_EQ(FilesUnder(destination), (std::vector<std::string>{"TableA.json", "TableOld.json"}));
    EXPECT_EQ(ReadFile(destination / "TableA.json"), "[1]");
    // The version data still holds a working server URL, so this shows that the local route does
    // not use it.
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(TablePatcherTest, ALocalBuildWithoutTheDesignFolderFails) {
    TablePatcher::SetLocalSource(temp.Path() / "nowhere");
    auto task = Run("Local");
    ASSERT_TRUE(Finish(task));
    // The message carries the full path that was looked for.
    EXPECT_EQ(FailureOf(task), "Can not find source path : " + (temp.Path() / "nowhere").string());
}

TEST(TablePatcherSource, TheLocalDesignFolderIsFoundAboveTheExecutable) {
    // The tests run in the build folder, which lies inside the source tree.
    EXPECT_EQ(fs::weakly_canonical(TablePatcher::LocalSourcePath()),
              fs::weakly_canonical(fs::path(QORVEL_SOURCE_DIR) / "design" / "ExcelJson"));
}

} // namespace
