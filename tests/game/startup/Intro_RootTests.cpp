/*
 * Runs the full table load one frame at a time and checks what it writes on the title page while
 * that page is open, closed, closed halfway or opened again. The fixture supplies a small folder
 * of tables, and its load helper hands control to the test between frames, so a test can compare
 * the progress or close the page in the middle. The load is never given the page; it has to find
 * the open one itself, which is why a page is pushed before the load starts. Page pointers are
 * still read after Close, because the pool keeps the closed copy.
 */
#include "game/startup/Intro_Root.h"

#include "app/UIFrameTestSupport.h"
#include "data/Table.h"
#include "game/startup/StartupViews.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "support/TableFixture.h"
#include "support/ViewTemplateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class Intro_RootTest : public uitest::UIFrameTest {
protected:
    void SetUp() override {
        UIFrameTest::SetUp();
        // The view must be registered and its template preloaded before a test can push the page.
        RegisterStartupViews();
        PreloadFile("Intro_Root");
        // A few tables: a keyed one, the string files of both languages.
        folder.Write("GlobalData.json", R"([{"Id":3,"Value":50}])");
        folder.Write("String_KR.json", R"({"s":[{"Id":"a","Value":"가"}]})");
        folder.Write("String_EN.json", R"({"s":[{"Id":"a","Value":"A"}]})");
    }

    void TearDown() override {
        // The finder is cleared before the UI is taken down, so a later load can't look for its
        // page in a UI that is gone.
        Table::SetProgressFinder(nullptr);
        UIFrameTest::TearDown();
    }

    // Starts the full load and runs it one frame at a time until it ends; `eachFrame` sees the page after
    // every frame of the load.
    template <class F> void LoadAll(F&& eachFrame) {
        engine::RoutineHandle load = eng.StartRoutine(Table::LoadAll());
        // The first table class is loaded as the routine starts, so the callback comes before Run
        // and its first call already sees one class done. The limit of 1000 frames turns a load
        // that never ends into a failure below.
        for (int frame = 0; load.IsRunning() && frame < 1000; ++frame) {
            eachFrame();
            Run(1);
        }
        ASSERT_FALSE(load.IsRunning());
    }

    static bool BarShown(const Intro_Root* page) { return page->ProgressBar()->Owner()->ActiveSelf(); }

    TempTableFolder folder;
    // Built from the folder's path, so it must stay declared after the folder.
    TableFixture tables{folder.Path()};
};

TEST_F(Intro_RootTest, TemplateBindsEveryMemberAndCoversTheScreen) {
    EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"Intro_Root"}),
                ::testing::IsEmpty());

    Intro_Root* page = ui->Push<Intro_Root>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->ProgressBar(), nullptr);
    ASSERT_NE(page->TextProgressTitle(), nullptr);
    ASSERT_NE(page->TextPercent(), nullptr);
    EXPECT_FALSE(BarShown(page)) << "no load has started";
    page->SetProgressBarVisible(true);
    // Two sizes of 16:9 and a much wider one of about 2.17:1, so parts that fit only one shape of
    // screen are found.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        // Read straight after the size change with no frame in between, so the rectangles must
        // follow the new size at once.
        const engine::Rect screen = page->Owner()->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_NEAR(screen.width, width, 0.5f) << width;
        EXPECT_NEAR(screen.height, height, 0.5f) << width;
        for (const engine::Component* part : std::vector<const engine::Component*>{
                 page->ProgressBar(), page->TextProgressTitle(), page->TextPercent()}) {
            const engine::Rect rect = part->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_GE(rect.x, screen.x) << part->Owner()->Path() << " " << width;
            EXPECT_LE(rect.x + rect.width, screen.x + screen.width) << part->Owner()->Path() << " " << width;
            EXPECT_GE(rect.y, screen.y) << part->Owner()->Path() << " " << width;
            EXPECT_LE(rect.y + rect.height, screen.y + screen.height) << part->Owner()->Path() << " " << width;
        }
    }
}

struct LanguageCase {
    const char* Name;
    Define::LangType Language;
    const char* Title;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.Name;
}

class Intro_RootLoadTest : public Intro_RootTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(Intro_RootLoadTest, TableLoadShowsFillsTitlesAndHidesTheBar) {
    // The language is set before the page and the load exist, since the expected title depends on
    // it.
    tables.SetLanguage(GetParam().Language);
    Intro_Root* page = ui->Push<Intro_Root>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(ui->Find<Intro_Root>(), page);

    // Progress counts table classes, not files: the folder holds three files, yet the load takes
    // one frame for each class.
    const int total = static_cast<int>(Table::GetTables().size());
    ASSERT_GT(total, 2);
    int frames = 0;
    float lastFill = 0;
    LoadAll([&] {
        ++frames;
        // frames classes are loaded: the first at the start, one more in each frame after.
        EXPECT_TRUE(BarShown(page)) << frames;
        EXPECT_EQ(page->TextProgressTitle()->GetText(), GetParam().Title);
        EXPECT_EQ(page->TextPercent()->GetText(), Table::PercentText(frames, total)) << frames;
        // With 10 classes, frame 3 would show a fill of 3 / 10 = 0.3. The fill must also grow in
        // every frame, so a skipped or repeated step fails.
        EXPECT_FLOAT_EQ(page->ProgressBar()->Size(), static_cast<float>(frames) / static_cast<float>(total));
        EXPECT_GT(page->ProgressBar()->Size(), lastFill);
        lastFill = page->ProgressBar()->Size();
    });

    // In the last callback all classes are loaded and the bar is full but still shown; the frame
    // after it ends the load and hides the bar.
    EXPECT_EQ(frames, total);
    EXPECT_FALSE(BarShown(page)) << "hidden at the end";
    EXPECT_EQ(page->TextPercent()->GetText(), "100%");
    EXPECT_FLOAT_EQ(page->ProgressBar()->Size(), 1.0f);
    EXPECT_TRUE(log.HasInfo("TableLoad Time :  "));
}

INSTANTIATE_TEST_SUITE_P(Languages, Intro_RootLoadTest,
                         ::testing::Values(LanguageCase{"Korean", Define::LangType::KR, "데이터 로드중..."},
                                           LanguageCase{"English", Define::LangType::EN, "TableData Loading..."}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The pooled copy of a closed page must not be written by a load that runs without it.
TEST_F(Intro_RootTest, NothingIsWrittenOnAPageThatIsNotOpen) {
    Intro_Root* page = ui->Push<Intro_Root>();
    ASSERT_NE(page, nullptr);
    page->Close();
    // Gives the close time to finish, so the load below starts with no open page to find.
    Run(3);
    ASSERT_EQ(ui->Find<Intro_Root>(), nullptr);

    LoadAll([] {});

    // These are the values the page had before any load: a hidden bar, no title, "0%" and an empty
    // fill.
    EXPECT_FALSE(BarShown(page));
    EXPECT_EQ(page->TextProgressTitle()->GetText(), "");
    EXPECT_EQ(page->TextPercent()->GetText(), "0%");
    EXPECT_FLOAT_EQ(page->ProgressBar()->Size(), 0.0f);
}

TEST_F(Intro_RootTest, APageClosedDuringTheLoadIsNotWrittenAfterwards) {
    Intro_Root* page = ui->Push<Intro_Root>();
    ASSERT_NE(page, nullptr);
    int frames = 0;
    std::string percentAtClose;
    // A fill the bar can't have, so the comparison at the end fails if the third frame was never
    // reached.
    float fillAtClose = -1;
    LoadAll([&] {
        if (++frames == 3) {
            // The values are read right after Close in the same callback, so the very next step of
            // the load must already leave the page alone.
            page->Close();
            percentAtClose = page->TextPercent()->GetText();
            fillAtClose = page->ProgressBar()->Size();
        }
    });

    ASSERT_EQ(percentAtClose, Table::PercentText(3, static_cast<int>(Table::GetTables().size())));
    EXPECT_EQ(page->TextPercent()->GetText(), percentAtClose);
    EXPECT_FLOAT_EQ(page->ProgressBar()->Size(), fillAtClose);
    EXPECT_TRUE(BarShown(page)) << "the end of the load does not reach a closed page either";
}

TEST_F(Intro_RootTest, ReopenedPageStartsHiddenIsFoundAgainAndRefusesTheBackAction) {
    Intro_Root* page = ui->Push<Intro_Root>();
    ASSERT_NE(page, nullptr);
    // The page refuses to be closed by the back action and must still be the one that is found.
    EXPECT_FALSE(ui->Back());
    EXPECT_EQ(ui->Find<Intro_Root>(), page);
    int frames = 0;
    LoadAll([&] {
        if (++frames == 2) {
            page->Close(); // its bar is left shown
        }
    });
    // Lets the close finish before the page is pushed again.
    Run(3);

    Intro_Root* again = ui->Push<Intro_Root>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ui->Find<Intro_Root>(), again);
    EXPECT_FALSE(BarShown(again)) << "a push hides the bar until a load shows it";
    bool shownDuringLoad = false;
    // Gathers over all frames, as it is enough that the bar was shown in one of them; the test of
    // the load itself checks each frame.
    LoadAll([&] { shownDuringLoad = shownDuringLoad || BarShown(again); });
    EXPECT_TRUE(shownDuringLoad);
    EXPECT_FALSE(BarShown(again));
    EXPECT_EQ(again->TextPercent()->GetText(), "100%");
}

} // namespace
