// The start-up chain from the first scene to the ready title page, per build version: which documents are
// fetched, the update box, the maintenance popup, one box per failing document, the archive failure that stops
// the chain, and the download's tracking steps.

#include "IntroTestWorld.h"

#include "game/startup/IntroPopups.h"
#include "game/startup/Intro_Root.h"

#include "engine/ui/widgets/Scrollbar.h"
#include "state/ClientGlobalData.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

namespace {

using introtest::IntroWorld;
using testsupport::FakeGameServer;

// The served server time is 10:00, in the middle of this window, so maintenance is under way.
constexpr const char* kOpenWindow =
    R"({"startTime":"2026-05-01T09:00:00Z","endTime":"2026-05-01T11:00:00Z","messages":[],"isBypass":false})";

// Adds a fixed language and a common stopping rule to the start-up world, so each test only has to
// serve documents, start a build and look at where the chain came to rest.
class SceneIntroTest : public IntroWorld {
protected:
    void SetUp() override {
        IntroWorld::SetUp();
        // The value 1 is English and 0 is Korean. Storing it before the start keeps the box texts
        // independent of the system language.
        engine::Settings::Current().SetInt("LOCAL_LANGUAGE", 1);
    }

    // Runs the chain until it is ready, shows a box or opens the maintenance popup.
    bool RunChain() {
        // Returns at whichever end comes first, so true doesn't mean success: the caller has to
        // check which one it was. The UI is tested for null because the wait begins before the
        // chain has made it.
        return Until([] { return Ready() || BoxCount() > 0 || (Ui() && Ui()->FindPopup<IntroCheckPopup>()); });
    }
};

struct BuildCase {
    const char* Name;
    const char* Version;
    int Number;
    const char* ClientVersion;
    const char* ReviewVersion; // "" for none
    bool MaintenanceOpen;
    // The documents are asked for in a fixed order: time, version, maintenance. A count of 2
    // therefore means that the chain stopped at the version.
    int Fetches;
    bool UpdateBox;
    bool MaintenancePopup;
};

class SceneIntroBuildTest : public SceneIntroTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(SceneIntroBuildTest, DocumentsUpdateBoxAndMaintenanceFollowTheBuild) {
    const BuildCase& c = GetParam();
    ServeDocuments(c.ClientVersion, c.MaintenanceOpen ? kOpenWindow : "", c.ReviewVersion);
    Start(c.Version, c.Number);
    ASSERT_TRUE(RunChain());
    // A few more frames, so a popup or a request that comes too late is still seen by the checks
    // below.
    Frames(5);

    EXPECT_EQ(DocumentFetches(), c.Fetches);
    const bool updateShown = BoxText() == "A new update version exists.";
    EXPECT_EQ(updateShown, c.UpdateBox) << BoxText();
    EXPECT_EQ(Ui()->FindPopup<IntroCheckPopup>() != nullptr, c.MaintenancePopup);
    EXPECT_EQ(Ready(), !c.UpdateBox && !c.MaintenancePopup);
    // Only "Live" switches the log off, so tests that look for log lines have to start another
    // build.
    EXPECT_EQ(engine::Log::Enabled(), std::string(c.Version) != "Live");
    // OK on the update box must open the store page of the package and quit as well.
    if (c.UpdateBox) {
        PressOk();
        EXPECT_EQ(platform::DeviceServices::Book().LastArguments("OpenURL"),
                  std::vector<std::string>{"market://details?id=" + std::string(SceneIntro::PackageId)});
        EXPECT_EQ(quits, 1);
    }
}

// "LiveBehind" is 19 against 20, so it gets the update box and never asks for maintenance.
// "LiveUnderReview" is 20, equal to the review version, so neither client version 21 nor the open
// window stops it. "Review" passes both checks, "QA" ignores the version but obeys the window, and
// "Local" asks for nothing, so its 99 has no effect.
INSTANTIATE_TEST_SUITE_P(
    Builds, SceneIntroBuildTest,
    ::testing::Values(BuildCase{"LiveCurrent", "Live", 19, "19", "", false, 3, false, false},
                      BuildCase{"LiveBehind", "Live", 19, "20", "", false, 2, true, false},
                      BuildCase{"LiveAhead", "Live", 20, "19", "", false, 3, false, false},
                      BuildCase{"LiveInMaintenance", "Live", 19, "19", "", true, 3, false, true},
                      BuildCase{"LiveUnderReview", "Live", 20, "21", "20", true, 3, false, false},
                      BuildCase{"ReviewBehind", "Review", 19, "20", "", true, 3, false, false},
                      BuildCase{"QABehindInMaintenance", "QA", 19, "20", "", true, 3, false, true},
                      BuildCase{"DevCurrent", "Dev", 19, "19", "", false, 3, false, false},
                      BuildCase{"LocalFetchesNothing", "Local", 19, "99", "", true, 0, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct WindowCase {
    const char* Name;
    const char* Start;
    const char* End;
    bool Opens;
};

class SceneIntroWindowTest : public SceneIntroTest, public ::testing::WithParamInterface<WindowCase> {};

// The served server time is 2026-05-01T10:00:00Z. A window that ends exactly then opens the popup, whose first
// tick finds no time left and checks the documents again.
TEST_P(SceneIntroWindowTest, BothEndsOfTheWindowCount) {
    const WindowCase& c = GetParam();
    ServeDocuments("19", std::string(R"({"startTime":")") + c.Start + R"(","endTime":")" + c.End +
                             R"(","messages":[],"isBypass":false})");
    Start("QA");
    // More than three fetches also ends the wait: for "EndsNow" the popup may have opened and
    // closed again between two looks, and the fourth request is then the trace it leaves.
    ASSERT_TRUE(Until([this] {
        return Ready() || (Ui() && Ui()->FindPopup<IntroCheckPopup>()) || DocumentFetches() > 3;
    }));
    Frames(5);
    const bool opened = Ui()->FindPopup<IntroCheckPopup>() != nullptr || DocumentFetches() > 3;
    EXPECT_EQ(opened, c.Opens);
    // In "EndsNow" the served time never moves on, so each new check finds the same window open
    // and the page doesn't become ready.
    EXPECT_EQ(Ready(), !c.Opens);
}

// Both ends belong to the window: 10:00:00 as the start or as the end opens the popup, while a
// start at 10:00:01 or an end at 09:59:59 doesn't.
INSTANTIATE_TEST_SUITE_P(
    Windows, SceneIntroWindowTest,
    ::testing::Values(WindowCase{"StartsNow", "2026-05-01T10:00:00Z", "2026-05-01T12:00:00Z", true},
                      WindowCase{"EndsNow", "2026-05-01T08:00:00Z", "2026-05-01T10:00:00Z", true},
                      WindowCase{"StartsInASecond", "2026-05-01T10:00:01Z", "2026-05-01T12:00:00Z", false},
                      WindowCase{"EndedASecondAgo", "2026-05-01T08:00:00Z", "2026-05-01T09:59:59Z", false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct FailureCase {
    const char* Name;
    const char* Path;
    const char* Text;
    int Fetched; // documents asked for, the failing one included
};

class SceneIntroFailureTest : public SceneIntroTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SceneIntroFailureTest, OneBoxAndNoLaterDocument) {
    const FailureCase& c = GetParam();
    ServeDocuments();
    // Set after the good documents, so that it takes the place of the one under test.
    server.Answer(c.Path, FakeGameServer::Status(500, "broken"));
    Start("QA");
    ASSERT_TRUE(RunChain());
    // Leaves time for a second box or a further request to appear, since the checks below are
    // about what must not happen.
    Frames(30);

    EXPECT_EQ(BoxCount(), 1);
    // Only the beginning is compared, because the reason for the failure follows it.
    EXPECT_THAT(BoxText(), ::testing::StartsWith(c.Text));
    EXPECT_EQ(log.CountErrors("HTTP 500"), 1) << "the failed document is logged once";
    EXPECT_EQ(DocumentFetches(), c.Fetched);
    EXPECT_FALSE(Ready());
    // The box by itself doesn't quit; only the press of OK below does.
    EXPECT_EQ(quits, 0);
    PressOk();
    EXPECT_EQ(quits, 1);
}

// The count is the failing document's place in the order, so it proves that none after it was
// requested.
INSTANTIATE_TEST_SUITE_P(
    Documents, SceneIntroFailureTest,
    ::testing::Values(FailureCase{"Time", "version/time", "VersionTime Info Check Failed. \n", 1},
                      FailureCase{"Version", "version/version/aos", "Version Info Check Failed. \n(", 2},
                      FailureCase{"Maintenance", "version/maintenance", "Maintenance Info Check Failed. \n", 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SceneIntroTest, TheVersionBoxWrapsTheMessageInBrackets) {
    ServeDocuments();
    server.Answer("version/version/aos", FakeGameServer::Status(500, "broken"));
    Start("QA");
    ASSERT_TRUE(RunChain());
    // The opening bracket is checked in the list of failing documents above; this is its closing
    // half.
    EXPECT_THAT(BoxText(), ::testing::EndsWith(")"));
    EXPECT_TRUE(log.HasError("HTTP 500"));
}

TEST_F(SceneIntroTest, KoreanClientsSeeKoreanBoxes) {
    // Overrides the English set in SetUp, and must come before the start, where the language is
    // taken up.
    engine::Settings::Current().SetInt("LOCAL_LANGUAGE", 0);
    ServeDocuments();
    server.Answer("version/time", FakeGameServer::Status(500));
    Start("QA");
    ASSERT_TRUE(RunChain());
    EXPECT_THAT(BoxText(), ::testing::StartsWith("버전 시간 정보 확인에 실패했습니다. \n"));
    EXPECT_TRUE(log.HasError("HTTP 500"));
}

// The archive's box quits on OK; nothing may be loaded or signed in behind it.
TEST_F(SceneIntroTest, AFailedArchiveStopsTheChainAtItsBox) {
    ServeDocuments("19", {}, {}, false); // no archive: its download fails
    Start("QA");
    ASSERT_TRUE(RunChain());
    // Two seconds' worth of frames at 60 a second, in which a chain that wrongly went on could
    // load tables or show the login buttons.
    Frames(120);

    EXPECT_EQ(BoxCount(), 1);
    EXPECT_THAT(BoxText(), ::testing::StartsWith("Table Data Error.\n"));
    EXPECT_TRUE(log.HasError("table_data.zip failed: HTTP 404"));
    EXPECT_TRUE(log.HasError("Can not download File: table_data.zip"));
    EXPECT_FALSE(Ready());
    // A successful chain writes this line, so its absence shows that the table load never began.
    EXPECT_FALSE(log.HasInfo("LoadAll: "));
    EXPECT_FALSE(Page()->GoLogin()->ActiveSelf());
    PressOk();
    EXPECT_EQ(quits, 1);
}

TEST_F(SceneIntroTest, LocalRunsTheWholeChainWithoutDocumentsAndReportsAnEmptyDownload) {
    Start("Local");
    ASSERT_TRUE(Until(&Ready));
    EXPECT_EQ(DocumentFetches(), 0);
    EXPECT_TRUE(log.HasInfo("Current Language : EN"));
    EXPECT_TRUE(log.HasInfo("BuildSetting.buildVersion : Local"));
    EXPECT_TRUE(log.HasInfo("LoadAll: "));
    // With nothing to download there is a start and a completion, but no progress step between
    // them. Both tracking services must get the same list.
    const std::vector<std::string> expected = {"BundleDownStart", "BundleDownComplete"};
    EXPECT_EQ(AnalyticsEvents(), expected);
    EXPECT_EQ(AttributionEvents(), expected);
    EXPECT_TRUE(SceneIntro::IsExcuted);
    EXPECT_FALSE(SceneIntro::ExecuteIfNotInitialize()) << "an intro controller exists already";
}

TEST_F(SceneIntroTest, WithoutTheStoragePermissionTheChainWaitsForItsPopup) {
    // The permission is taken away before the start, as the chain asks for it ahead of its first
    // document.
    platform::DeviceServices::SetPermissionGranted(std::string(SceneIntro::StoragePermission), false);
    ServeDocuments();
    Start("QA");
    ASSERT_TRUE(Until([] { return Ui() && Ui()->FindPopup<IntroPermissionAllowedPopup>(); }));
    Frames(30);
    // Still no request after 30 frames: the chain is waiting for the popup's answer and not merely
    // slow.
    EXPECT_EQ(DocumentFetches(), 0);
    EXPECT_EQ(Ui()->FindPopup<IntroPermissionAllowedPopup>()->TextTitle()->GetText(), "Photo, Media, and File Access");

    Ui()->FindPopup<IntroPermissionAllowedPopup>()->PressBtnCapture(); // the system dialog grants it
    ASSERT_TRUE(Until(&Ready));
    EXPECT_EQ(DocumentFetches(), 3);
}

TEST_F(SceneIntroTest, TheFirstStartTakesTheSystemLanguage) {
    // The value -1 stands for no language chosen yet. The system's Korean is then stored as 0, so
    // the next start finds a choice.
    engine::Settings::Current().SetInt("LOCAL_LANGUAGE", -1);
    platform::DeviceServices::SetLanguage(platform::SystemLanguage::Korean);
    Start("Local");
    ASSERT_TRUE(Until(&Ready));
    EXPECT_EQ(engine::Settings::Current().GetInt("LOCAL_LANGUAGE", -1), 0);
    EXPECT_EQ(ClientGlobalData::Instance()->_langType, Define::LangType::KR);
    EXPECT_TRUE(log.HasInfo("Current Language : KR"));
}

TEST_F(SceneIntroTest, DownloadStepsAreSentOnceEachAndTheBarShowsThePercent) {
    Start("Local");
    ASSERT_TRUE(Until(&Ready));
    // Drops the start and completion events that the chain has already sent, so only the steps
    // made below are counted.
    platform::Analytics::ResetForTest();
    platform::Attribution::ResetForTest();
    SceneIntro* intro = Intro();
    ASSERT_NE(intro, nullptr);

    // Progress is cut down to tens: 0.05 gives step 0, 0.15 gives 10, 0.17 gives 10 again and is
    // not sent, and 0.95 gives 90. Steps that were jumped over, 20 to 80, are not made up for.
    for (float p : {0.05f, 0.15f, 0.17f, 0.95f}) {
        intro->OnDownloadProgress(p);
    }
    const std::vector<std::string> expected = {"BundleDownProg_0", "BundleDownProg_10", "BundleDownProg_90"};
    EXPECT_EQ(AnalyticsEvents(), expected);
    EXPECT_EQ(AttributionEvents(), expected);
    EXPECT_EQ(Page()->TextPercent()->GetText(), "95%");
    EXPECT_EQ(Page()->TextProgressTitle()->GetText(), "Downloading...");
    EXPECT_FLOAT_EQ(Page()->ProgressBar()->Size(), 0.95f);

    // The completion has its own event, so 1.0 must not count as a step 100, and a negative value
    // has no step at all.
    intro->OnDownloadProgress(1.0f);
    intro->OnDownloadProgress(-0.1f);
    EXPECT_EQ(AnalyticsEvents(), expected) << "no step outside 0 <= p < 1";
    // A whole percentage is written without decimals, while 0.125 keeps its half as "12.5%".
    EXPECT_EQ(SceneIntro::PercentText(0.17f), "17%");
    EXPECT_EQ(SceneIntro::PercentText(0.125f), "12.5%");
}

TEST_F(SceneIntroTest, TheMaintenancePopupsEndRestartsTheDocumentCheck) {
    // A window that ends two seconds after the served server time.
    ServeDocuments("19", R"({"startTime":"2026-05-01T09:00:00Z","endTime":"2026-05-01T10:00:02Z",)"
                         R"("messages":[{"lang":"ko","content":"점검"},{"lang":"en","content":"Down"}],"isBypass":false})");
    Start("QA");
    ASSERT_TRUE(RunChain());
    IntroCheckPopup* popup = Ui()->FindPopup<IntroCheckPopup>();
    ASSERT_NE(popup, nullptr);
    // The message is picked by the client's language: the English one, although the Korean comes
    // first in the list.
    EXPECT_EQ(popup->TextMessage()->GetText(), "Down");
    EXPECT_EQ(popup->TextTitle()->GetText(), "Under maintenance!");
    // The first round must be complete and the second not yet begun, because the documents are
    // exchanged here and the total is counted below. The two seconds left in the window give the
    // time for it.
    ASSERT_EQ(DocumentFetches(), 3);

    // The second check finds the window over.
    ServeDocuments("19", R"({"startTime":"2026-05-01T09:00:00Z","endTime":"2026-05-01T10:00:02Z",)"
                         R"("messages":[],"isBypass":false})");
    // The server time 10:00:05 is past the end at 10:00:02, so the second round finds no
    // maintenance. It is set after the documents so that it replaces the time served with them.
    server.Answer("version/time", FakeGameServer::Json(R"({"serverTime":"2026-05-01T10:00:05Z"})"));
    // Two full rounds of three documents: the end of the popup repeats the whole check and not
    // only the maintenance part.
    ASSERT_TRUE(Until([this] { return DocumentFetches() >= 6; }));
    ASSERT_TRUE(Until(&Ready));
    EXPECT_EQ(Ui()->FindPopup<IntroCheckPopup>(), nullptr);
}

// A damaged copy of the design tables on disk: the chain stops at the table box, which names the file and its
// reason, after one log line for the table; OK quits.
struct DamagedTableCase {
    const char* Name;
    const char* File;
    const char* Content; // nullptr: the file is deleted
    const char* Shown;   // the box's line for it
};

class SceneIntroDamagedTableTest : public SceneIntroTest, public ::testing::WithParamInterface<DamagedTableCase> {
protected:
    void SetUp() override {
        SceneIntroTest::SetUp();
        // All design tables are copied and only the copy is damaged, so the sources stay whole and
        // the file under test is the only thing wrong.
        for (const auto& entry : std::filesystem::directory_iterator(QORVEL_SOURCE_DIR "/design/ExcelJson")) {
            temp.Write("design/" + entry.path().filename().string(), testsupport::ReadFile(entry.path()));
        }
        TablePatcher::SetLocalSource(temp.Path() / "design");
    }
};

TEST_P(SceneIntroDamagedTableTest, StopsAtTheTableBoxNamingTheFile) {
    const DamagedTableCase& test = GetParam();
    const std::filesystem::path file = temp.Path() / "design" / test.File;
    // An empty text and a null one are different cases: "" leaves a file with nothing in it, null
    // removes the file.
    if (test.Content) {
        temp.Write(std::string("design/") + test.File, test.Content);
    } else {
        std::filesystem::remove(file);
    }
    // "Local" asks for no documents, so nothing but the damaged table can stop the chain.
    Start("Local");
    ASSERT_TRUE(RunChain());
    Frames(120);

    EXPECT_EQ(BoxCount(), 1);
    EXPECT_THAT(BoxText(), ::testing::StartsWith("Table Data Error.\n"));
    EXPECT_THAT(BoxText(), ::testing::HasSubstr(test.Shown));
    // The load names the file by its key, the start-up a missing one by its name: both hold the key.
    EXPECT_EQ(log.CountErrors(std::filesystem::path(test.File).stem().string()), 1) << "one line for the table";
    // Together with the check above, this shows that the one error line is the one that names the
    // table.
    EXPECT_EQ(log.CountErrors(), 1) << "and no other";
    EXPECT_FALSE(Ready()) << "nothing is made ready on part of the data";
    EXPECT_FALSE(Page()->GoLogin()->ActiveSelf());
    PressOk();
    EXPECT_EQ(quits, 1);
}

// Four kinds of damage: JSON cut off in the middle, an empty file, valid JSON with a value of the
// wrong type, and no file at all. Where the expected line ends after the colon, the reason that
// follows is left open.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneIntroDamagedTableTest,
    ::testing::Values(
        DamagedTableCase{"TruncatedStrings", "String_EN.json", R"({ "Common": [ { "Id": "공용)", "String_EN.json : "},
        DamagedTableCase{"EmptiedUserLevel", "UserLevel.json", "", "UserLevel.json : "},
        DamagedTableCase{"WrongTypedCharacterData", "CharacterData.json", R"([{"Id": "first"}])",
                         "CharacterData.json : the rows do not fit"},
        DamagedTableCase{"DeletedCharacterData", "CharacterData.json", nullptr, "CharacterData.json : file not found"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
