// The view-template preloader drawing its progress on the title page.
#include "game/startup/Intro_Root.h"

#include "app/UIFrameTestSupport.h"
#include "app/loading/PreloadProgress.h"
#include "app/loading/ViewTemplateManager.h"
#include "app/views/MessageBoxSources.h"
#include "data/AppFrameSourceBinding.h"
#include "game/startup/StartupViews.h"

#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs the preloader on small templates written to a temporary folder and compares three views of
// the same progress: the manager's counters, the pools that exist and what the title page shows.
// AddTemplate fills the manager's list, which has to be complete before PreLoading is started. The
// page must be on the stack by then if its bar is to follow the run. The manager and the page are
// then read after each frame, or once the routine has ended.
class Intro_RootPreloadTest : public uitest::UIFrameTest {
protected:
    void SetUp() override {
        UIFrameTest::SetUp();
        RegisterStartupViews();
        BindAppFrameSources();
        PreloadFile("Intro_Root");
        catalog.SetAssetRoot(assets.Path());
        catalog.SetCacheFolder(assets.Path() / "cache");
        manager = engine::SceneObject::Create("IntroTemplateManager")->AddComponent<ViewTemplateManager>();
    }

    void TearDown() override {
        // The finder and the sources are shared by the whole process, so they are put back before
        // the base takes its interface down.
        PreloadProgress::SetFinder(nullptr);
        BindAppFrameSources();
        UIFrameTest::TearDown();
    }

    // Writes views/UI/Intro/<name>.json and lists it; its group is destroyed after the test.
    void AddTemplate(const std::string& name, bool write = true) {
        // The manager is given the path with its folders, but the pool is named after the last
        // part alone: "UI/Intro/View3" ends up as the group "View3".
        const std::string path = "UI/Intro/" + name;
        if (write) {
            const std::filesystem::path file = assets.Path() / "views" / (path + ".json");
            std::filesystem::create_directories(file.parent_path());
            // The stream is a temporary, so the file is closed and complete by the end of this
            // statement.
            std::ofstream(file) << R"({"name": ")" << name << R"(", "components": {"RectTransform": {}}})";
        }
        manager->templateNames.push_back(path);
        groups.push_back(name);
    }

    static bool BarShown(const Intro_Root* page) { return page->ProgressBar()->Owner()->ActiveSelf(); }

    // Declared before the catalog that reads from it, so the folder is destroyed after the
    // catalog. In the same way tableFolder has to come before tables, which takes its path.
    testsupport::TempFolder assets;
    testsupport::TempTableFolder tableFolder;
    testsupport::TableFixture tables{tableFolder.Path()};
    engine::AssetCatalog catalog;
    ViewTemplateManager* manager = nullptr;
};

struct LanguageCase {
    const char* Name;
    Define::LangType Language;
    const char* Title;
};

// GoogleTest finds this function by its argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.Name;
}

class Intro_RootPreloadLanguageTest : public Intro_RootPreloadTest,
                                      public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(Intro_RootPreloadLanguageTest, ThirtyTemplatesLoadEightAtATimeWithTheBarFollowingEachFrame) {
    // Set before the page and the routine exist, so the title is written in this language from the
    // start.
    tables.SetLanguage(GetParam().Language);
    for (int i = 0; i < 30; ++i) {
        // The eleventh has no file: it is named in the log and the rest still load.
        AddTemplate("View" + std::to_string(i), i != 10);
    }
    Intro_Root* page = ui->Push<Intro_Root>();
    ASSERT_NE(page, nullptr);

    // The routine runs up to its first wait inside this call, so the bar, the title and "0%" are
    // there before any frame.
    engine::RoutineHandle run = manager->StartRoutine("PreLoading", manager->PreLoading());
    EXPECT_TRUE(BarShown(page));
    EXPECT_EQ(page->TextProgressTitle()->GetText(), GetParam().Title);
    EXPECT_EQ(page->TextPercent()->GetText(), "0%");
    EXPECT_FLOAT_EQ(page->ProgressBar()->Size(), 0.0f);

    int frames = 0;
    int lastDone = 0;
    int mostInFlight = 0;
    // The limit of 200 frames turns a stalled load into a failed check below instead of an endless
    // loop.
    for (; run.IsRunning() && frames < 200; ++frames) {
        Run(1);
        // Started but not yet in the pool (the one without a file never gets there, so it is left out).
        int inFlight = 0;
        for (const std::string& path : manager->loadingAsset) {
            const std::string group = engine::ViewTemplate::GroupName(path);
            inFlight += group != "View10" && !GlobalPoolManager::Get()->ContainsPool(group) ? 1 : 0;
        }
        EXPECT_LE(inFlight, 8) << "frame " << frames;
        mostInFlight = std::max(mostInFlight, inFlight);
        EXPECT_LE(manager->currentJobCount, 8) << "frame " << frames;
        const int done = manager->currentCompletedJob;
        EXPECT_GE(done, lastDone);
        lastDone = done;
        // Once all 30 are done the bar may already be hidden, so it has to be visible only before
        // that.
        if (done < 30) {
            EXPECT_TRUE(BarShown(page)) << "frame " << frames;
        }
        EXPECT_EQ(page->TextPercent()->GetText(), ViewTemplateManager::PercentText(done, 30) + "%")
            << "frame " << frames;
        // The size is the plain fraction of finished templates: with 15 of 30 done it must be 0.5.
        EXPECT_FLOAT_EQ(page->ProgressBar()->Size(), static_cast<float>(done) / 30.0f) << "frame " << frames;
    }
    ASSERT_FALSE(run.IsRunning());
    // The checks in the loop only set an upper limit; this one shows that eight at a time is
    // really reached.
    EXPECT_EQ(mostInFlight, 8);
    // 30 templates in groups of 8 need 30/8, rounded up, which is 4.
    EXPECT_GE(frames, 4) << "four waves of at most eight";
    // The template without a file counts as completed too; with 29 the page would never reach
    // 100%.
    EXPECT_EQ(manager->currentCompletedJob, 30);
    EXPECT_EQ(page->TextPercent()->GetText(), "100%");
    EXPECT_FALSE(BarShown(page)) << "hidden once all are done";
    EXPECT_TRUE(log.HasError("view template 'UI/Intro/View10.prefab' not found")) << "the catalog names the file";
    EXPECT_TRUE(log.HasError("Resources not found View10"));
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(GlobalPoolManager::Get()->ContainsPool("View" + std::to_string(i)), i != 10) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Intro_RootPreloadLanguageTest,
                         ::testing::Values(LanguageCase{"Korean", Define::LangType::KR, "오브젝트 로드중..."},
                                           LanguageCase{"English", Define::LangType::EN, "Object Loading..."}),
                         [](const auto& info) { return std::string(info.param.Name); });

// With nothing to load the routine ends inside StartRoutine. The bar is switched on at the start,
// and no template completes that would hide it again.
TEST_F(Intro_RootPreloadTest, AnEmptyListLeavesTheBarShownAtZero) {
    Intro_Root* page = ui->Push<Intro_Root>();
    ASSERT_NE(page, nullptr);
    engine::RoutineHandle run = manager->StartRoutine("PreLoading", manager->PreLoading());
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(BarShown(page));
    EXPECT_EQ(page->TextPercent()->GetText(), "0%");
}

TEST_F(Intro_RootPreloadTest, AClosedTitlePageIsNotWritten) {
    AddTemplate("Quiet");
    Intro_Root* page = ui->Push<Intro_Root>();
    ASSERT_NE(page, nullptr);
    // A text that no progress update would write, so any later write to the page can be seen.
    page->TextPercent()->SetText("untouched");
    page->Close();
    // Closing takes effect over frames; the check below makes sure the page has left the stack
    // before the load begins.
    Run(3);
    ASSERT_EQ(ui->Find<Intro_Root>(), nullptr);
    engine::RoutineHandle run = manager->StartRoutine("PreLoading", manager->PreLoading());
    ASSERT_TRUE(testsupport::RunUntil([&] { return !run.IsRunning(); }, 20));
    // The closed page is read through the old pointer, so this relies on its objects outliving the
    // close. The pool check after it shows that the load itself still went through.
    EXPECT_EQ(page->TextPercent()->GetText(), "untouched");
    EXPECT_TRUE(GlobalPoolManager::Get()->ContainsPool("Quiet"));
}

} // namespace
