/*
 * Checks how ServerDefine picks the live or review entry of the held version document and builds
 * its addresses from that entry, from the stored settings or from the document server set for a
 * build. All of this state is static and outlives a test, so the fixture opens a fresh settings
 * store beforehand and clears what was set afterwards. Tests first place a document, settings or
 * server address, then ask with a build version and a client number. The reading of client version
 * text is tested on its own, without the fixture.
 */
#include "net/ServerDefine.h"

#include "engine/Settings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

namespace {

VersionInfo Entry(std::string clientVersion, std::string name) {
    return VersionInfo{.clientVersion = std::move(clientVersion),
                       .tableUrl = "https://cdn.test/" + name,
                       .authUrl = "https://" + name + ".test/",
                       .tableVersion = name + "-tables",
                       .bundleVersion = name + "-bundle"};
}

class ServerDefineTest : public ::testing::Test {
protected:
    // The settings must be open before a test reaches for Settings::Current(). The file lies in
    // this test's own folder, so stored values do not carry over.
    void SetUp() override { engine::Settings::OpenCurrent(temp / "settings.db"); }
    // TearDown runs before the members are destroyed, so the settings file is closed before its
    // temporary folder goes away. The held document and the server addresses are static and would
    // otherwise leak into the next test; a build version that a test newly sets must be added to
    // this list.
    void TearDown() override {
        engine::Settings::CloseCurrent();
        ServerDefine::VersionData.reset();
        for (const char* version : {"Live", "Review", "QA", "Dev", "Local"}) {
            ServerDefine::SetDocumentServer(version, {});
        }
    }
    testsupport::LogCapture log;
    testsupport::TempFolder temp;
};

// ---- which entry is active ----

struct ReviewCase {
    std::string Label;
    std::string BuildVersion;
    std::optional<std::string> ReviewClientVersion; // none: the document has no review entry
    bool ExpectReview;
    std::string ExpectEntry; // "live" or "review"
};

// GoogleTest finds this overload through the namespace of the type and prints the label in failure
// messages instead of the raw bytes.
void PrintTo(const ReviewCase& c, std::ostream* out) { *out << c.Label; }

class ServerDefineReviewTest : public ServerDefineTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ServerDefineReviewTest, PicksTheEntryByBuildVersionAndNumber) {
    const ReviewCase& c = GetParam();
    ::VersionData document{.live = Entry("19", "live"), .review = std::nullopt};
    if (c.ReviewClientVersion) {
        document.review = Entry(*c.ReviewClientVersion, "review");
    }
    ServerDefine::VersionData = document;

    // 19 stands for the client's own number throughout; the cases vary only the build version and
    // the number in the review entry.
    EXPECT_EQ(ServerDefine::IsReview(c.BuildVersion, 19), c.ExpectReview);
    ASSERT_NE(ServerDefine::VersionInfo(c.BuildVersion, 19), nullptr);
    EXPECT_EQ(ServerDefine::TableUrl(c.BuildVersion, 19), "https://cdn.test/" + c.ExpectEntry + "/" + c.ExpectEntry + "-tables");
    EXPECT_EQ(ServerDefine::bundleVersion(c.BuildVersion, 19), c.ExpectEntry + "-bundle");
    // "Local" takes its web address from the stored settings and not from the entry, so there is
    // nothing to compare here.
    if (c.BuildVersion != "Local") {
        EXPECT_EQ(ServerDefine::WebUrl(c.BuildVersion, 19), "https://" + c.ExpectEntry + ".test/");
    }
}

// A "Live" build counts as review when the review entry carries its own number: 19 matches, even
// in blanks, and 18 does not. A "Review" build is review whatever the number, but without a review
// entry it falls back to the live one, so a true IsReview does not promise that such an entry
// exists.
INSTANTIATE_TEST_SUITE_P(
    Builds, ServerDefineReviewTest,
    ::testing::Values(ReviewCase{"LiveWithReviewOfThisBuild", "Live", "19", true, "review"},
                      ReviewCase{"LiveWithReviewOfAnEarlierBuild", "Live", "18", false, "live"},
                      ReviewCase{"LiveWithReviewNumberInBlanks", "Live", " 19 ", true, "review"},
                      ReviewCase{"LiveWithoutReviewEntry", "Live", std::nullopt, false, "live"},
                      ReviewCase{"ReviewBuild", "Review", "18", true, "review"},
                      ReviewCase{"ReviewBuildWithoutReviewEntry", "Review", std::nullopt, true, "live"},
                      ReviewCase{"QaIgnoresTheReviewEntry", "QA", "19", false, "live"},
                      ReviewCase{"DevIgnoresTheReviewEntry", "Dev", "19", false, "live"},
                      ReviewCase{"LocalIgnoresTheReviewEntry", "Local", "19", false, "live"}),
    [](const ::testing::TestParamInfo<ReviewCase>& info) { return info.param.Label; });

// With no document held, "Review" is still a review build, since that answer depends on the build
// version alone. Lookups give null or an empty text, which callers must check for.
TEST_F(ServerDefineTest, WithoutADocumentThereIsNoEntryNoApiBaseAndNoTableUrl) {
    EXPECT_FALSE(ServerDefine::IsReview("Live", 19));
    EXPECT_TRUE(ServerDefine::IsReview("Review", 19));
    EXPECT_EQ(ServerDefine::VersionInfo("Live", 19), nullptr);
    EXPECT_EQ(ServerDefine::WebUrl("Live", 19), "");
    EXPECT_TRUE(log.HasWarning("WebUrl: no version document is held"));
    EXPECT_EQ(ServerDefine::TableUrl("Live", 19), "");
}

TEST_F(ServerDefineTest, AHandMadeReviewEntryThatIsNoNumberIsNoReview) {
    // The whole text has to be a number. "19b" is not read as 19, so the live build stays live and
    // the problem is logged as an error.
    ServerDefine::VersionData = ::VersionData{.live = Entry("19", "live"), .review = Entry("19b", "review")};
    EXPECT_FALSE(ServerDefine::IsReview("Live", 19));
    EXPECT_TRUE(log.HasError("review clientVersion is not a number: \"19b\""));
}

TEST_F(ServerDefineTest, TableUrlJoinsFolderAndVersionWithOneSlash) {
    ::VersionInfo entry = Entry("19", "live");
    entry.tableUrl = "https://cdn.test/tables/";
    entry.tableVersion = "v3";
    ServerDefine::VersionData = ::VersionData{.live = entry, .review = std::nullopt};
    EXPECT_EQ(ServerDefine::TableUrl("Live", 19), "https://cdn.test/tables/v3");
    // The held document has its own copy of entry, so the change is made in place. The folder now
    // lacks its final slash, and the same address must come out.
    ServerDefine::VersionData->live->tableUrl = "https://cdn.test/tables";
    EXPECT_EQ(ServerDefine::TableUrl("Live", 19), "https://cdn.test/tables/v3");
}

// ---- the Local API base URL ----

struct LocalCase {
    std::string Label;
    // Without a value the key is never written, which is different from storing an empty text. The
    // port is stored in every case, even when empty.
    std::optional<std::string> Ip;
    std::string Port;
    std::string Expected;
};

void PrintTo(const LocalCase& c, std::ostream* out) { *out << c.Label; }

class ServerDefineLocalTest : public ServerDefineTest, public ::testing::WithParamInterface<LocalCase> {};

TEST_P(ServerDefineLocalTest, BuildsTheAddressFromTheDeveloperSettings) {
    const LocalCase& c = GetParam();
    if (c.Ip) {
        engine::Settings::Current().SetString("STRING_IP", *c.Ip);
    }
    engine::Settings::Current().SetString("STRING_PORT", c.Port);
    // The held document does not matter in "Local".
    ServerDefine::VersionData = ::VersionData{.live = Entry("19", "live"), .review = std::nullopt};
    EXPECT_EQ(ServerDefine::WebUrl("Local", 19), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ServerDefineLocalTest,
    ::testing::Values(LocalCase{"NothingStored", std::nullopt, "", "http://127.0.0.1:5000/"},
                      LocalCase{"NoIpButAPort", std::nullopt, "8080", "http://127.0.0.1:5000/"},
                      LocalCase{"Port443", "10.0.0.5", "443", "https://10.0.0.5/"},
                      LocalCase{"Port80", "10.0.0.5", "80", "http://10.0.0.5/"},
                      LocalCase{"OtherPort", "10.0.0.5", "5001", "http://10.0.0.5:5001/"},
                      LocalCase{"HostName", "devbox", "30000", "http://devbox:30000/"}),
    [](const ::testing::TestParamInfo<LocalCase>& info) { return info.param.Label; });

// ---- document addresses ----

TEST_F(ServerDefineTest, DocumentAddressesFollowTheEnvironmentOfTheBuild) {
    // The final slash is dropped when addresses are joined. "Review" has no address of its own yet
    // and follows the one set for "Live".
    ServerDefine::SetDocumentServer("Live", "http://127.0.0.1:4000/");
    ServerDefine::SetDocumentServer("QA", "http://127.0.0.1:4001");

    EXPECT_EQ(ServerDefine::VersionServerTimeUrl("Live"), "http://127.0.0.1:4000/version/time");
    EXPECT_EQ(ServerDefine::VersionServerUrl("Review"), "http://127.0.0.1:4000/version/version/aos");
    EXPECT_EQ(ServerDefine::MaintenanceUrl("QA"), "http://127.0.0.1:4001/version/maintenance");
    EXPECT_EQ(ServerDefine::VersionServerTimeUrl("Local"), "http://127.0.0.1:30070/version/time");
    // A build version that is not known gets the same address as "Local".
    EXPECT_EQ(ServerDefine::VersionServerTimeUrl("Other"), "http://127.0.0.1:30070/version/time");
    // Searching backwards from position 0 can only match at the start, so this checks the scheme
    // and leaves the host open.
    EXPECT_EQ(ServerDefine::DocumentServer("Dev").rfind("https://", 0), 0u);

    // Once "Review" has its own address it stops following "Live", and the address of "Live" stays
    // as it was.
    ServerDefine::SetDocumentServer("Review", "http://127.0.0.1:4002");
    EXPECT_EQ(ServerDefine::DocumentServer("Review"), "http://127.0.0.1:4002");
    EXPECT_EQ(ServerDefine::DocumentServer("Live"), "http://127.0.0.1:4000");
}

// Surrounding white space and a sign are accepted, but the rest must be decimal digits: "0x13" is
// refused although it is 19 in hexadecimal. 99999999999 is above 2147483647, the largest 32-bit
// value, and gives no number instead of a wrapped one.
TEST(ClientVersionText, IsReadAsADecimalInteger) {
    EXPECT_EQ(ParseClientVersion("19"), 19);
    EXPECT_EQ(ParseClientVersion(" 19\n"), 19);
    EXPECT_EQ(ParseClientVersion("+7"), 7);
    EXPECT_EQ(ParseClientVersion("-3"), -3);
    EXPECT_EQ(ParseClientVersion(""), std::nullopt);
    EXPECT_EQ(ParseClientVersion("1.0"), std::nullopt);
    EXPECT_EQ(ParseClientVersion("0x13"), std::nullopt);
    EXPECT_EQ(ParseClientVersion("19b"), std::nullopt);
    EXPECT_EQ(ParseClientVersion("99999999999"), std::nullopt);
}

} // namespace
