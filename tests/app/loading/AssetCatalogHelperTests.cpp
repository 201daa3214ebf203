/*
 * Runs AssetCatalogHelper against a local HTTP server and a temporary cache folder. The helper
 * asks for the size of what is missing, shows a confirmation box if there is something to fetch,
 * downloads after the OK and then reports either completion or failure. The tests break this path
 * at each stage: a refused size query, a box that goes away, a refused download and a body that is
 * cut short. Each time they check that exactly one report arrives. The parameterized tests at the
 * end check the size text and the progress scale on their own.
 */
#include "app/loading/AssetCatalogHelper.h"

#include "../views/MessageBoxTestSupport.h"

#include "app/views/MessageBoxConfirm.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Text.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Reply = testsupport::LoopbackHttpServer::Reply;
using ::testing::Each;
using ::testing::Ge;
using ::testing::Le;

class AssetCatalogHelperTest : public uitest::MessageBoxTest {
protected:
    void SetUp() override {
        MessageBoxTest::SetUp();
        // Language 1 gives the English texts; the Korean test sets 0 before it starts the helper.
        language = 1;
        catalog.SetAssetRoot(temp.Path() / "assets");
        catalog.SetCacheFolder(temp.Path() / "cache");
        catalog.SetContentLocation(server->Url("/content/"));
    }

    // The label "default" with one file of `bytes` bytes, served by `reply` (the whole file when none).
    void Serve(std::size_t bytes, std::optional<Reply> reply = {}) {
        // The listing announces `bytes` as the size whatever `reply` sends later, so a test can
        // serve a body that falls short of it.
        file = std::string(bytes, 'x');
        server->Route(
            "/content/default/catalog.json",
            Reply::Json(R"({"files": [{"path": "Bundles/data.bin", "size": )" + std::to_string(bytes) + "}]}"));
        server->Route("/content/default/Bundles/data.bin", reply ? *reply : Reply::Bytes(file));
    }

    void StartHelper() {
        // Taken before the start, as Settle compares against it to tell when the helper's own
        // routines are gone.
        routinesBefore = eng.RunningRoutineCount();
        // The helper is a temporary that is destroyed at the end of this statement, so the work it
        // started has to go on without it. The callbacks write to the fixture.
        AssetCatalogHelper(
            std::string(AssetCatalogHelper::DefaultLabel), [this](float p) { progress.push_back(p); },
            [this] { ++completed; }, [this] { ++failed; })
            .Start();
    }

    // Frames of kStep, yielding to the transfers on their own threads, until `done` holds.
    template <class F> testing::AssertionResult RunUntil(F done) {
        return testsupport::WaitUntil(done, "the helper's progress", uitest::kStep);
    }

    bool Reported() const { return completed + failed > 0; }
    MessageBoxConfirm* Box() const { return ui->FindPopup<MessageBoxConfirm>(); }

    // Runs until the confirmation box is open.
    MessageBoxConfirm* WaitForBox() {
        // Also stops once the helper has reported, so a run that ends without a box returns null
        // at once and does not wait for the timeout.
        if (!RunUntil([this] { return Box() != nullptr || Reported(); })) {
            return nullptr;
        }
        return Box();
    }

    // Frames until the routines the helper started have all ended: nothing is left that could report again.
    void Settle() {
        // Less than or equal, because routines that were already running at the start may end in
        // the meantime. The ASSERT leaves only this function, so the test goes on after a failure
        // here.
        ASSERT_TRUE(testsupport::WaitUntil([this] { return eng.RunningRoutineCount() <= routinesBefore; },
                                           "the helper's routines to end", uitest::kStep));
    }

    // Held by pointer so that a test can destroy the server halfway and have later connections
    // refused.
    std::unique_ptr<testsupport::LoopbackHttpServer> server = std::make_unique<testsupport::LoopbackHttpServer>();
    testsupport::TempFolder temp;
    engine::AssetCatalog catalog;
    std::string file;
    std::vector<float> progress;
    int completed = 0;
    int failed = 0;
    int routinesBefore = 0;
};

TEST_F(AssetCatalogHelperTest, NothingMissingCompletesWithoutABoxOrProgress) {
    // An empty file list leaves nothing to fetch, so the helper completes without asking the user.
    server->Route("/content/default/catalog.json", Reply::Json(R"({"files": []})"));
    StartHelper();
    ASSERT_TRUE(RunUntil([this] { return Reported(); }));
    Settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(log.HasInfo("default 1"));
}

TEST_F(AssetCatalogHelperTest, AFewBytesMissingAskFirstThenDownloadWithProgressAndCompleteOnce) {
    Serve(4096); // 0.0039 MB, shown as the least size
    StartHelper();
    MessageBoxConfirm* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleMessage->GetText(), "Information");
    EXPECT_EQ(box->textMessage->GetText(), "Data Download (0.01MB )");
    EXPECT_FALSE(box->CancelShown()) << "an OK-only box";
    // Checked before the click: until then the server may have been asked for the listing but not
    // for the file.
    EXPECT_EQ(server->CountRequests("/content/default/Bundles/data.bin"), 0) << "nothing fetched before the OK";
    EXPECT_FALSE(Reported());

    box->Click_OK();
    ASSERT_TRUE(RunUntil([this] { return Reported(); }));
    Settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_THAT(progress, Each(Ge(0.0f)));
    EXPECT_THAT(progress, Each(Le(1.0f)));
    EXPECT_TRUE(log.HasInfo("first PrecentComplete : 0"));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "cache/default/files/Bundles/data.bin"));
}

TEST_F(AssetCatalogHelperTest, ProgressIsReportedWhileTheDownloadRuns) {
    Reply slow = Reply::Bytes(std::string(8192, 'x'));
    // The server stops halfway through the body and stays there until Resume, so the progress
    // settles at one known value that can be checked without a race.
    slow.PauseAfter = 4096;
    Serve(8192, slow);
    StartHelper();
    MessageBoxConfirm* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    box->Click_OK();
    ASSERT_TRUE(RunUntil([this] { return server->IsPaused() && !progress.empty() && progress.back() >= 0.5f; }));
    EXPECT_NEAR(progress.back(), 0.5f, 1e-5f) << "half the bytes: (0.875 - 0.75) x 4";
    EXPECT_FALSE(Reported());
    server->Resume();
    ASSERT_TRUE(RunUntil([this] { return Reported(); }));
    Settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_THAT(progress, Each(Ge(0.0f)));
}

TEST_F(AssetCatalogHelperTest, TheKoreanBoxSaysItInKorean) {
    language = 0;
    // 81920 bytes / 1048576 = 0.078125, which two decimals show as 0.08.
    Serve(5242880 / 64); // 0.078125 MB
    StartHelper();
    MessageBoxConfirm* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->titleMessage->GetText(), "안내");
    EXPECT_EQ(box->textMessage->GetText(), "추가 다운로드 (0.08MB )");
}

TEST_F(AssetCatalogHelperTest, ACutBodyFailsOnce) {
    Reply cut = Reply::Bytes(std::string(4096, 'x'));
    // The connection closes after 1000 of the 4096 announced bytes. The partial file must not turn
    // up under its final name in the cache, where it could pass for a finished download.
    cut.CloseAfter = 1000;
    Serve(4096, cut);
    StartHelper();
    MessageBoxConfirm* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    box->Click_OK();
    ASSERT_TRUE(RunUntil([this] { return Reported(); }));
    Settle();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_THAT(progress, Each(Ge(0.0f)));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "cache/default/files/Bundles/data.bin"));
    EXPECT_EQ(log.CountErrors("download of label 'default' failed: "), 1);
}

TEST_F(AssetCatalogHelperTest, ARefusedConnectionDuringTheDownloadFailsOnce) {
    Serve(4096);
    StartHelper();
    MessageBoxConfirm* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    // The box is already open, so the size query has succeeded and only the download meets the
    // closed port.
    server.reset(); // nothing listens on the port any more
    box->Click_OK();
    ASSERT_TRUE(RunUntil([this] { return Reported(); }));
    Settle();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(log.CountErrors("download of label 'default' failed: "), 1);
}

TEST_F(AssetCatalogHelperTest, AFailedSizeQueryIsAFailureNotNothingToDownload) {
    // Gone before the start, so the very first request fails. The helper must not take the unknown
    // size for a size of zero, which would count as complete.
    server.reset(); // the size query is refused
    StartHelper();
    ASSERT_TRUE(RunUntil([this] { return Reported(); }));
    Settle();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(log.HasWarning("size query of default failed"));
    EXPECT_EQ(log.CountErrors("download size of label 'default': "), 1);
}

TEST_F(AssetCatalogHelperTest, ABoxThatGoesAwayUnansweredFailsOnceAndDownloadsNothing) {
    Serve(4096);
    StartHelper();
    MessageBoxConfirm* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    // Removes the box without a click on OK. The helper has to notice this by itself, or neither
    // callback would ever come.
    ui->Clear();
    ASSERT_TRUE(RunUntil([this] { return Reported(); }));
    Settle();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(server->CountRequests("/content/default/Bundles/data.bin"), 0);
}

TEST_F(AssetCatalogHelperTest, TheHelperMayBeDroppedOnceStarted) {
    Serve(4096);
    {
        // The progress and failure callbacks are left empty, and the download must still run to
        // completion. A failure would go uncounted here and show as RunUntil timing out.
        AssetCatalogHelper helper(std::string(AssetCatalogHelper::DefaultLabel), {}, [this] { ++completed; }, {});
        helper.Start();
    }
    MessageBoxConfirm* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    box->Click_OK();
    ASSERT_TRUE(RunUntil([this] { return Reported(); }));
    EXPECT_EQ(completed, 1);
}

struct SizeCase {
    const char* Name;
    std::int64_t Bytes;
    const char* English;
};

// GoogleTest finds this overload by its argument type and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.Name;
}

class ConfirmSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ConfirmSizeTest, IsInMebibytesWithTwoDecimalsAndAtLeastAHundredth) {
    // A mebibyte is 1048576 bytes, so 1572864 bytes give 1.50 and 12845056 give 12.25. One byte
    // and 4000 bytes would both round to 0.00 and are raised to 0.01.
    const float megabytes = AssetCatalogHelper::SizeInMegabytes(GetParam().Bytes);
    EXPECT_EQ(AssetCatalogHelper::ConfirmMessage(megabytes, 1), GetParam().English);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfirmSizeTest,
                         ::testing::Values(SizeCase{"OneByte", 1, "Data Download (0.01MB )"},
                                           SizeCase{"FourThousandBytes", 4000, "Data Download (0.01MB )"},
                                           SizeCase{"FiveMebibytes", 5242880, "Data Download (5.00MB )"},
                                           SizeCase{"OneAndAHalf", 1572864, "Data Download (1.50MB )"},
                                           SizeCase{"TwelveAndAQuarter", 12845056, "Data Download (12.25MB )"}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct ProgressCase {
    const char* Name;
    float Fraction;
    float Reported;
};

// Same purpose as the overload for SizeCase: failures name the case.
void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.Name;
}

class RescaledProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// The value is (fraction - 0.75) x 4, held at 0 from below. 0.875 gives 0.5 and 1 gives 1, while
// 0.6 would give -0.6 and is reported as 0.
TEST_P(RescaledProgressTest, MapsTheLastQuarterOntoZeroToOneAndNeverGoesNegative) {
    EXPECT_FLOAT_EQ(AssetCatalogHelper::RescaledProgress(GetParam().Fraction), GetParam().Reported);
}

// The function at the end turns Name into part of the test's name, so names must be unique in the
// list and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, RescaledProgressTest,
                         ::testing::Values(ProgressCase{"ListingNotYetKnown", 0.0f, 0.0f},
                                           ProgressCase{"BelowTheLastQuarter", 0.6f, 0.0f},
                                           ProgressCase{"StartOfTheFiles", 0.75f, 0.0f},
                                           ProgressCase{"HalfTheFiles", 0.875f, 0.5f},
                                           ProgressCase{"Done", 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
