/*
 * Runs AssetCatalog's size queries and downloads for a label against an HTTP server inside the
 * test process, then compares the operation handles, the cache folder and the server's record of
 * requests. The fixture gives each test a fresh catalog bound to a temporary folder and to that
 * server; a test routes replies, starts operations and lets frames pass until they report done.
 * Replies that pause or close partway hold a transfer at a known byte, so its middle can be
 * examined. The last test uses none of this and hands listing text straight to
 * LabelListing::Parse.
 */
#include "engine/assets/LabelDownloader.h"

#include "engine/Engine.h"
#include "engine/assets/AssetCatalog.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testsupport::FilesUnder;
using testsupport::ReadFile;

using engine::AssetCatalog;
using engine::AsyncOperationStatus;
using engine::LabelListing;
using Reply = testsupport::LoopbackHttpServer::Reply;
using ::testing::HasSubstr;
namespace fs = std::filesystem;



class LabelDownloaderTest : public ::testing::Test {
protected:
    // No test here writes to the asset root, so an address that Locate resolves to a file can only
    // have come from the download cache.
    void SetUp() override {
        _catalog = std::make_unique<AssetCatalog>();
        _catalog->SetAssetRoot(_temp / "assets");
        _catalog->SetCacheFolder(_temp / "cache");
        _catalog->SetContentLocation(_server.Url("/content/"));
    }

    // The transfers run on their own threads: frames pass, yielding to them, until `done` holds.
    template <class F> static testing::AssertionResult RunUntil(F done) {
        return testsupport::WaitUntil(done, "the transfers");
    }

    // Serves the label "default" with the files `a` (1000 bytes) and `b` (500 bytes).
    void ServeDefault(Reply a, Reply b) {
        // Only a.bin carries a hash; the other entry shows that a listing may leave it out. The
        // sizes must match the bodies the tests serve, since a file of another length fails its
        // download.
        _server.Route("/content/default/catalog.json",
                      Reply::Json(R"({"files": [{"path": "Bundles/a.bin", "size": 1000, "hash": "h1"},
                                                {"path": "views/Lobby Home.json", "size": 500}]})"));
        _server.Route("/content/default/Bundles/a.bin", std::move(a));
        // The listing and the cached file spell the name with a plain space, while the route is
        // percent-encoded: the request URL has to be encoded and the path on disk must not be.
        _server.Route("/content/default/views/Lobby%20Home.json", std::move(b));
    }

    // `relative` is the path as the listing gives it. Downloaded files sit in their own "files"
    // folder, apart from the label's catalog.json, so no listed path can collide with the stored
    // listing.
    fs::path CachedFile(const std::string& relative) const { return _temp / ("cache/default/files/" + relative); }

    engine::Engine _engine;
    testsupport::LogCapture _log;
    testsupport::LoopbackHttpServer _server;
    testsupport::TempFolder _temp;
    // Declared last of the members with a lifetime that matters: destruction runs in reverse, so
    // the catalog stops its transfers before the folder they write to, the server they read from
    // and the engine are gone.
    std::unique_ptr<AssetCatalog> _catalog;
    const std::string _a = std::string(1000, 'a');
    const std::string _b = std::string(500, 'b');
};

TEST_F(LabelDownloaderTest, TheSizeQueryCountsWhatTheCacheLacks) {
    ServeDefault(Reply::Bytes(_a), Reply::Bytes(_b));
    auto size = _catalog->GetDownloadSizeAsync("default");
    // Checked before any frame has passed: the call has to return at once instead of waiting for
    // the server.
    EXPECT_FALSE(size.IsDone());
    ASSERT_TRUE(RunUntil([&] { return size.IsDone(); }));
    ASSERT_EQ(size.Status(), AsyncOperationStatus::Succeeded) << size.ErrorText();
    EXPECT_EQ(size.Result(), 1500);
    EXPECT_EQ(size.PercentComplete(), 1.0f);
    EXPECT_EQ(_server.CountRequests("/content/default/catalog.json"), 1);
    EXPECT_EQ(_server.Requests().size(), 1u); // a size query fetches no file
}

TEST_F(LabelDownloaderTest, ADownloadFillsTheCacheWithProgressAndThenReportsNothingMissing) {
    Reply a = Reply::Bytes(_a);
    // The server holds this reply after 400 of its 1000 bytes until Resume is called, which keeps
    // the download in a known state for the checks in between.
    a.PauseAfter = 400;
    ServeDefault(a, Reply::Bytes(_b));
    auto size = _catalog->GetDownloadSizeAsync("default");
    ASSERT_TRUE(RunUntil([&] { return size.IsDone(); }));

    auto download = _catalog->DownloadDependenciesAsync("default");
    // The size query fetched the listing: the first three quarters are done at once.
    EXPECT_FLOAT_EQ(download.PercentComplete(), 0.75f);
    // A second request while it runs is the same download.
    EXPECT_TRUE(_catalog->DownloadDependenciesAsync("default") == download);

    // The listing counts for 0.75 and the file bytes share the remaining 0.25: 400 of 1500 bytes
    // give 0.75 + 0.25 * 0.2667, about 0.8167. The second file must have added nothing while the
    // first is held.
    const float expected = 0.75f + 0.25f * (400.0f / 1500.0f);
    // Both conditions are needed: the server may have paused before the client has counted the
    // bytes it was sent.
    ASSERT_TRUE(RunUntil([&] { return _server.IsPaused() && download.PercentComplete() >= expected - 1e-6f; }));
    EXPECT_FALSE(download.IsDone());
    EXPECT_NEAR(download.PercentComplete(), expected, 1e-6f);
    // Nothing half-written is in the label's folder meanwhile.
    EXPECT_THAT(FilesUnder(_temp / "cache/default"), ::testing::IsEmpty());

    _server.Resume();
    ASSERT_TRUE(RunUntil([&] { return download.IsDone(); }));
    ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.ErrorText();
    EXPECT_EQ(download.Result(), 1500);
    EXPECT_EQ(ReadFile(CachedFile("Bundles/a.bin")), _a);
    EXPECT_EQ(ReadFile(CachedFile("views/Lobby Home.json")), _b);
    // Lists the whole cache folder, not just the label's, so a temporary file left behind anywhere
    // in it would fail the test.
    EXPECT_THAT(FilesUnder(_temp / "cache"),
                ::testing::ElementsAre("default/catalog.json", "default/files/Bundles/a.bin",
                                       "default/files/views/Lobby Home.json"));
    // The catalog finds the downloaded files by address.
    EXPECT_EQ(_catalog->Locate("Assets/Bundles/a.bin"), CachedFile("Bundles/a.bin"));

    // Already cached: size 0, and downloading again fetches no file.
    auto again = _catalog->GetDownloadSizeAsync("default");
    ASSERT_TRUE(RunUntil([&] { return again.IsDone(); }));
    EXPECT_EQ(again.Result(), 0);
    auto redownload = _catalog->DownloadDependenciesAsync("default");
    ASSERT_TRUE(RunUntil([&] { return redownload.IsDone(); }));
    EXPECT_TRUE(redownload.Succeeded());
    EXPECT_EQ(redownload.Result(), 0);
    // Counts both downloads together, so 1 means the second made no request for the file.
    EXPECT_EQ(_server.CountRequests("/content/default/Bundles/a.bin"), 1);
}

TEST_F(LabelDownloaderTest, AFailureMidwayLeavesNoPartialFileAndKeepsTheCompleteOnes) {
    Reply cut = Reply::Bytes(_b);
    // The connection closes after 200 of 500 bytes, by which time a.bin has arrived complete.
    cut.CloseAfter = 200;
    ServeDefault(Reply::Bytes(_a), cut);
    auto download = _catalog->DownloadDependenciesAsync("default"); // no size query first
    ASSERT_TRUE(RunUntil([&] { return download.IsDone(); }));
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    // The result stays 0 although the 1000 bytes of a.bin were fetched and kept; a failed
    // operation does not report partial success.
    EXPECT_EQ(download.Result(), 0);
    EXPECT_THAT(download.ErrorText(), HasSubstr("download of label 'default' failed"));
    EXPECT_THAT(download.ErrorText(), HasSubstr("Lobby%20Home.json"));
    EXPECT_TRUE(_log.HasError("download of label 'default' failed"));

    EXPECT_THAT(FilesUnder(_temp / "cache"),
                ::testing::ElementsAre("default/catalog.json", "default/files/Bundles/a.bin"));
    EXPECT_FALSE(_catalog->Locate("Assets/views/Lobby Home.json").has_value());

    // A retry fetches only the missing file.
    auto size = _catalog->GetDownloadSizeAsync("default");
    ASSERT_TRUE(RunUntil([&] { return size.IsDone(); }));
    // 1500 listed bytes less the 1000 of a.bin, which survived the failure.
    EXPECT_EQ(size.Result(), 500);
    _server.Route("/content/default/views/Lobby%20Home.json", Reply::Bytes(_b));
    auto retry = _catalog->DownloadDependenciesAsync("default");
    ASSERT_TRUE(RunUntil([&] { return retry.IsDone(); }));
    ASSERT_TRUE(retry.Succeeded()) << retry.ErrorText();
    EXPECT_EQ(retry.Result(), 500);
    EXPECT_EQ(_server.CountRequests("/content/default/Bundles/a.bin"), 1);
}

TEST_F(LabelDownloaderTest, AFileOfAnotherSizeThanListedFails) {
    // This reply is complete as HTTP, with 300 bytes sent and 300 announced, so only the
    // comparison with the listed 500 can reject it.
    ServeDefault(Reply::Bytes(_a), Reply::Bytes(std::string(300, 'b')));
    auto download = _catalog->DownloadDependenciesAsync("default");
    ASSERT_TRUE(RunUntil([&] { return download.IsDone(); }));
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(download.ErrorText(), HasSubstr("views/Lobby Home.json: got 300 bytes, the listing says 500"));
    EXPECT_TRUE(_log.HasError("got 300 bytes"));
    EXPECT_FALSE(fs::exists(CachedFile("views/Lobby Home.json")));
}

TEST_F(LabelDownloaderTest, AChangedFileIsFetchedAgain) {
    ServeDefault(Reply::Bytes(_a), Reply::Bytes(_b));
    auto download = _catalog->DownloadDependenciesAsync("default");
    ASSERT_TRUE(RunUntil([&] { return download.IsDone(); }));
    ASSERT_TRUE(download.Succeeded());

    // The server's listing now gives a.bin another version.
    _server.Route("/content/default/catalog.json",
                  Reply::Json(R"({"files": [{"path": "Bundles/a.bin", "size": 1000, "hash": "h2"},
                                            {"path": "views/Lobby Home.json", "size": 500}]})"));
    auto size = _catalog->GetDownloadSizeAsync("default");
    ASSERT_TRUE(RunUntil([&] { return size.IsDone(); }));
    // The size of a.bin is unchanged, so only the hash, h1 against h2, shows that the cached copy
    // is stale. The other file has no hash and still counts as cached, hence 1000 and not 1500. It
    // also shows that a size query asks the server for the listing again.
    EXPECT_EQ(size.Result(), 1000);
}

TEST_F(LabelDownloaderTest, ListingProblemsFailTheQuery) {
    _server.Route("/content/evil/catalog.json", Reply::Json(R"({"files": [{"path": "../../outside", "size": 1}]})"));
    // Nothing is routed for "default" in this test, so the listing request itself is what fails.
    auto missing = _catalog->GetDownloadSizeAsync("default"); // 404
    auto evil = _catalog->DownloadDependenciesAsync("evil");
    auto badLabel = _catalog->GetDownloadSizeAsync("../default");
    ASSERT_TRUE(RunUntil([&] { return missing.IsDone() && evil.IsDone() && badLabel.IsDone(); }));

    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(missing.ErrorText(), HasSubstr("download size of label 'default'"));
    EXPECT_THAT(missing.ErrorText(), HasSubstr("HTTP 404"));
    EXPECT_EQ(evil.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(evil.ErrorText(), HasSubstr("\"../../outside\" is not a relative path inside the label"));
    EXPECT_EQ(badLabel.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(_log.HasError("HTTP 404"));
    EXPECT_TRUE(_log.HasError("not a relative path inside the label"));
    EXPECT_TRUE(_log.HasError("'../default' is not a label name"));
    EXPECT_FALSE(fs::exists(_temp / "outside"));
}

TEST_F(LabelDownloaderTest, DestroyingTheCatalogStopsARunningDownload) {
    Reply a = Reply::Bytes(_a);
    // Never resumed: the transfer is certain to be unfinished when the catalog is destroyed.
    a.PauseAfter = 100;
    ServeDefault(a, Reply::Bytes(_b));
    auto download = _catalog->DownloadDependenciesAsync("default");
    ASSERT_TRUE(RunUntil([&] { return _server.IsPaused(); }));
    _catalog.reset(); // cancels the transfer and joins its thread
    // Gives a completion that was still queued the chance to arrive. The handle outlives the
    // catalog and must simply stay unfinished.
    _engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(download.IsDone());
    EXPECT_FALSE(fs::exists(CachedFile("Bundles/a.bin")));
}

TEST(LabelListing, RejectsWhatCouldHarmTheCache) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // Each text breaks one rule: the overall shape, a missing or negative size, a path that is
    // absolute, climbs with "..", has an empty part or holds a backslash, a path listed twice even
    // with different sizes, or a hash that is not text.
    const Case cases[] = {
        {"[]", "not a JSON object"},
        {R"({"file": []})", "needs \"files\", an array"},
        {R"({"files": [{"path": "a"}]})", "files[0] needs \"path\" (text) and \"size\""},
        {R"({"files": [{"path": "a", "size": -1}]})", "files[0] needs"},
        {R"({"files": [{"path": "/etc/passwd", "size": 1}]})", "is not a relative path"},
        {R"({"files": [{"path": "a/../../b", "size": 1}]})", "is not a relative path"},
        {R"({"files": [{"path": "a//b", "size": 1}]})", "is not a relative path"},
        {R"({"files": [{"path": "a\\b", "size": 1}]})", "is not a relative path"},
        {R"({"files": [{"path": "a", "size": 1}, {"path": "a", "size": 2}]})", "\"a\" is listed twice"},
        {R"({"files": [{"path": "a", "size": 1, "hash": 5}]})", "\"hash\" must be text"},
    };
    for (const Case& c : cases) {
        auto parsed = LabelListing::Parse(c.Json, "listing");
        ASSERT_FALSE(parsed.Ok()) << c.Json;
        EXPECT_THAT(parsed.ErrorText(), HasSubstr(c.Message)) << c.Json;
    }
    auto good = LabelListing::Parse(R"({"files": [{"path": "a/b.png", "size": 3, "hash": "x"}]})", "listing");
    ASSERT_TRUE(good.Ok());
    // The entry fills path, size and the optional hash, and what ToJson writes must parse back to
    // an equal list.
    auto again = LabelListing::Parse(good.Value().ToJson(), "round trip");
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.Value().Files, good.Value().Files);
}

} // namespace
