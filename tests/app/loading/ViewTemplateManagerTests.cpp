/*
 * Checks a preloader routine that loads a list of template paths, a limited number at a time, and
 * registers a pool group named after the last part of a path. PreloadAll starts the routine and
 * steps frames, working out the loads in flight from outside by comparing loadingAsset with the
 * registered groups. Loaded, failed and already registered paths are all counted in
 * currentCompletedJob. The later tests cover the percent text and the calls made to a progress
 * display.
 */
#include "app/loading/ViewTemplateManager.h"

#include "LoadingTestSupport.h"

#include "app/loading/PreloadProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

class ViewTemplateManagerTest : public loadingtest::LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        manager = engine::SceneObject::Create("LobbyTemplateManager")->AddComponent<ViewTemplateManager>();
    }

    // Starts PreLoading on the manager and runs frames until it ends, noting after every frame how many loads
    // were under way: started (in loadingAsset) but not yet registered. False when it has not ended in time.
    bool PreloadAll(int maxFrames = 200) {
        // The routine runs up to its first wait inside StartRoutine, so with nothing to load it
        // has already ended and the loop runs no frame.
        engine::RoutineHandle run = manager->StartRoutine("PreLoading", manager->PreLoading());
        for (int frame = 0; run.IsRunning() && frame < maxFrames; ++frame) {
            Run(1);
            ++frames;
            int inFlight = 0;
            for (const std::string& path : manager->loadingAsset) {
                // A path can still be listed after its group is registered, so finished loads are
                // left out: "UI/Lobby/View3" counts only until "View3" exists.
                if (!Registered(engine::ViewTemplate::GroupName(path))) {
                    ++inFlight;
                }
            }
            mostInFlight = std::max(mostInFlight, inFlight);
            mostJobs = std::max(mostJobs, manager->currentJobCount);
        }
        return !run.IsRunning();
    }

    ViewTemplateManager* manager = nullptr;
    // The three counters below grow over several PreloadAll calls in one test; a test that judges
    // a later run alone resets what it reads.
    int frames = 0;
    int mostInFlight = 0;
    int mostJobs = 0;
};

TEST_F(ViewTemplateManagerTest, TwentyPathsLoadAtMostEightAtATimeAndEachGroupGetsOneCopy) {
    for (int i = 0; i < 20; ++i) {
        const std::string path = "UI/Lobby/View" + std::to_string(i);
        WriteTemplate(path);
        manager->templateNames.push_back(path);
    }
    ASSERT_TRUE(PreloadAll());
    // Equality shows that the limit is reached as well as kept; 20 paths need at least 8 + 8 + 4.
    EXPECT_EQ(mostInFlight, 8);
    EXPECT_LE(mostJobs, 8);
    EXPECT_EQ(manager->totalJob, 20);
    EXPECT_EQ(manager->currentCompletedJob, 20);
    EXPECT_EQ(manager->currentJobCount, 0);
    for (int i = 0; i < 20; ++i) {
        const std::string group = "View" + std::to_string(i);
        EXPECT_TRUE(Registered(group)) << group;
        EXPECT_EQ(FreeCopies(group), 1) << group;
    }
    // Three waves of loads, each a frame or two.
    EXPECT_GE(frames, 3);
}

TEST_F(ViewTemplateManagerTest, AMaxOfOneLoadsStrictlyOneAfterTheOther) {
    for (int i = 0; i < 4; ++i) {
        WriteTemplate("Serial" + std::to_string(i));
        manager->templateNames.push_back("Serial" + std::to_string(i));
    }
    // Set before the run, since the first loads start as soon as the routine does.
    manager->maxJobCount = 1;
    ASSERT_TRUE(PreloadAll());
    EXPECT_EQ(mostInFlight, 1);
    EXPECT_EQ(manager->currentCompletedJob, 4);
}

TEST_F(ViewTemplateManagerTest, AFailedTemplateIsLoggedCountsAsDoneAndTheOthersStillLoad) {
    WriteTemplate("UI/Good1");
    WriteTemplate("UI/Good2");
    // A "Missing" group left registered would make the path count as done without a load or an
    // error.
    Forget("Missing");
    manager->templateNames = {"UI/Good1", "UI/Missing", "UI/Good2"};
    ASSERT_TRUE(PreloadAll());
    EXPECT_EQ(manager->currentCompletedJob, 3);
    EXPECT_TRUE(log.HasError("Resources not found Missing"));
    EXPECT_TRUE(log.HasError("view template 'UI/Missing.prefab' not found")) << "the catalog reports the miss first";
    EXPECT_TRUE(Registered("Good1"));
    EXPECT_TRUE(Registered("Good2"));
    EXPECT_FALSE(Registered("Missing"));
}

TEST_F(ViewTemplateManagerTest, RegisteredPathsCountAsDoneWithoutALoad) {
    WriteTemplate("UI/Once");
    manager->templateNames = {"UI/Once"};
    ASSERT_TRUE(PreloadAll());
    ASSERT_TRUE(Registered("Once"));

    // A second run over the same paths, and a path whose file does not exist but whose group is registered.
    manager->templateNames = {"UI/Once", "Elsewhere/Once"};
    frames = 0;
    ASSERT_TRUE(PreloadAll());
    EXPECT_EQ(frames, 0) << "one pass without a load: it ends before the first frame";
    EXPECT_EQ(manager->totalJob, 2) << "the counters start again";
    EXPECT_EQ(manager->currentCompletedJob, 2);
    // The first run loaded "UI/Once"; an empty list now shows that the second run started no load.
    EXPECT_TRUE(manager->loadingAsset.empty());
    EXPECT_EQ(FreeCopies("Once"), 1);
}

TEST_F(ViewTemplateManagerTest, TwoPathsWithTheSameLastPartRegisterTheGroupOnce) {
    WriteTemplate("UI/A/Common_OK_Popup", R"("Image": {})");
    WriteTemplate("UI/B/Common_OK_Popup");
    manager->templateNames = {"UI/A/Common_OK_Popup", "UI/B/Common_OK_Popup"};
    // Both paths lead to the group "Common_OK_Popup": both count as completed, but the group is
    // registered once.
    ASSERT_TRUE(PreloadAll());
    EXPECT_EQ(manager->currentCompletedJob, 2);
    ASSERT_TRUE(Registered("Common_OK_Popup"));
    EXPECT_EQ(FreeCopies("Common_OK_Popup"), 1);
    EXPECT_FALSE(log.HasError("Common_OK_Popup")) << "no duplicate registration";
}

TEST_F(ViewTemplateManagerTest, AnEmptyListEndsAtOnce) {
    engine::RoutineHandle run = manager->StartRoutine("PreLoading", manager->PreLoading());
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(manager->totalJob, 0);
}

TEST_F(ViewTemplateManagerTest, TheBuiltInModeLoadsAtOnceWithoutTheResourcesPrefix) {
    WriteTemplate("UI/BuiltIn");
    manager->useAssetCatalog = false;
    // The prefix "Assets/Resources/" is cut off, leaving "UI/BuiltIn", the key the template was
    // written under.
    manager->templateNames = {"Assets/Resources/UI/BuiltIn"};
    engine::RoutineHandle run = manager->StartRoutine("PreLoading", manager->PreLoading());
    EXPECT_TRUE(Registered("BuiltIn")) << "registered before the first frame";
    EXPECT_EQ(manager->currentCompletedJob, 1);
    Run(1);
    EXPECT_FALSE(run.IsRunning());
}

TEST_F(ViewTemplateManagerTest, LoadsStopWithTheManagersScene) {
    for (int i = 0; i < 3; ++i) {
        WriteTemplate("Stopped" + std::to_string(i));
        manager->templateNames.push_back("Stopped" + std::to_string(i));
    }
    int jobs = 0;
    manager->StartRoutine(manager->CoJob("Stopped0", [&jobs] { ++jobs; }));
    // The job has started but had no frame to finish in; with its owner inactive the callback must
    // not run and the group must not appear.
    manager->Owner()->SetActive(false); // its scene goes away
    Run(3);
    EXPECT_EQ(jobs, 0);
    EXPECT_FALSE(Registered("Stopped0"));
}

// The percent text: completed / total in single precision, truncated to 1/10000, times 100 in double.
struct PercentCase {
    const char* Name;
    int Completed;
    int Total;
    const char* Text;
};

// GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const PercentCase& c, std::ostream* out) {
    *out << c.Name;
}

class PercentTextTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentTextTest, IsTruncatedToHundredthsOfAPercent) {
    // Truncation shows in 2 / 3 = 0.66666...: cut to 0.6666 it gives 66.66, where rounding would
    // give 66.67. Trailing zeros are dropped, so 1 / 8 gives 12.5 and 3 / 3 gives 100.
    EXPECT_EQ(ViewTemplateManager::PercentText(GetParam().Completed, GetParam().Total), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentTextTest,
    ::testing::Values(PercentCase{"OneOfThree", 1, 3, "33.33"}, PercentCase{"TwoOfThree", 2, 3, "66.66"},
                      PercentCase{"OneOfSeven", 1, 7, "14.28"}, PercentCase{"ThreeOfThree", 3, 3, "100"},
                      PercentCase{"NoneOfFive", 0, 5, "0"}, PercentCase{"OneOfEight", 1, 8, "12.5"},
                      PercentCase{"TwentyNineOfThirty", 29, 30, "96.66"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Writes what the preloader shows, in order.
class RecordingProgress : public IPreloadProgress {
public:
    void SetProgressBarVisible(bool visible) override { Lines.push_back(visible ? "shown" : "hidden"); }
    // Only the last fill is kept, and it stays out of Lines, so the order check covers visibility,
    // title and percent.
    void SetProgressFill(float fill) override { Fill = fill; }
    void SetProgressTitle(std::string_view text) override { Lines.push_back("title " + std::string(text)); }
    void SetProgressPercent(std::string_view text) override { Lines.push_back(std::string(text)); }
    std::vector<std::string> Lines;
    // Outside the range 0 to 1, so a fill that was never set can't pass for a real one.
    float Fill = -1;
};

TEST_F(ViewTemplateManagerTest, WithoutALanguageTheTitleIsLeftAloneAndWithoutADisplayNothingIsWritten) {
    WriteTemplate("Shown");
    RecordingProgress progress;
    // The finder is set through a static function and returns a local object, so it is removed
    // again once the run has ended.
    PreloadProgress::SetFinder([&progress]() -> IPreloadProgress* { return &progress; });
    manager->templateNames = {"Shown"};
    ASSERT_TRUE(PreloadAll());
    PreloadProgress::SetFinder(nullptr);
    // One job goes straight from 0% to 100%. There is no "title" line, as no language is set.
    EXPECT_EQ(progress.Lines, (std::vector<std::string>{"shown", "0%", "100%", "hidden"}));
    EXPECT_FLOAT_EQ(progress.Fill, 1.0f);
}

} // namespace
