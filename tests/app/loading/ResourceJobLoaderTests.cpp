/*
 * Drives a job loader that turns template keys into registered pool groups. AddJob starts loads
 * itself while slots are free; Update, called between frames, moves the rest along until IsDone is
 * true. The tests write templates, queue keys, run that loop and compare the loader's counters
 * with the registered groups and the captured log. Registrations live outside the loader, so keys
 * are forgotten first where a count depends on a real load.
 */
#include "app/loading/ResourceJobLoader.h"

#include "LoadingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A root timeline whose camera-shot clips name `shots` (and one plain clip that names nothing).
std::string TimelineWithShots(const std::vector<std::string>& shots) {
    // The plain clip comes first, so the loop can put a comma before each shot without a special
    // case: {"Shots/Deep"} gives two clips, and an empty list still gives valid JSON.
    std::string clips = R"({"name": "Fade", "start": 0, "duration": 1})";
    for (const std::string& shot : shots) {
        clips +=
            R"(, {"name": "Shot", "start": 1, "duration": 1, "kind": "CameraShot", "viewTemplate": ")" + shot + "\"}";
    }
    // The result is a bare member without outer braces, to be placed inside the template that
    // WriteTemplate builds.
    return R"("TimelinePlayer": {"asset": {"name": "Intro", "outputs": [{"stream": "Markers"},
        {"stream": "Camera", "track": {"name": "Shots", "clips": [)" +
           clips + "]}}]}, \"playOnAwake\": false}";
}

class ResourceJobLoaderTest : public loadingtest::LoadingTest {
protected:
    // Calls Update once per frame until the loader is done; notes the most loads running at once.
    bool RunToDone(ResourceJobLoader& loader, int maxFrames = 100) {
        for (int frame = 0; !loader.IsDone() && frame < maxFrames; ++frame) {
            loader.Update();
            // Read after Update and before the frame, when loads just started have had no frame to
            // finish in.
            most = std::max(most, loader.excuteJobCount);
            Run(1);
        }
        return loader.IsDone();
    }

    int most = 0;
};

TEST_F(ResourceJobLoaderTest, TenJobsStartEightAtOnceAndTheRestAsSlotsFree) {
    ResourceJobLoader loader;
    for (int i = 0; i < 10; ++i) {
        WriteTemplate("Battle/Job" + std::to_string(i));
        // A key that is still registered would finish without a load and leave fewer than eight
        // running.
        Forget("Battle/Job" + std::to_string(i));
        loader.AddJob("Battle/Job" + std::to_string(i), "");
    }
    // No Update has run yet: AddJob itself started the eight loads, and 10 - 8 = 2 jobs wait.
    EXPECT_EQ(loader.excuteJobCount, 8);
    EXPECT_EQ(loader.readyJobs.size(), 2u);
    EXPECT_EQ(loader.TotalAddedJobCount(), 10);
    EXPECT_FALSE(loader.IsDone());
    ASSERT_TRUE(RunToDone(loader));
    EXPECT_LE(most, 8);
    EXPECT_EQ(loader.ExcutedJobCount(), 10);
    for (int i = 0; i < 10; ++i) {
        // Here the whole key is the group name.
        EXPECT_TRUE(Registered("Battle/Job" + std::to_string(i))) << i;
    }
}

TEST_F(ResourceJobLoaderTest, TimelineShotsAreLoadedToo_AndDoneWaitsForThem) {
    WriteTemplate("UI/Cutscene", TimelineWithShots({"Shots/Wide", "Shots/Close", ""}));
    // A loaded shot is searched for shots as well, so the total is 1 cutscene + 2 shots + 1 nested
    // shot = 4.
    WriteTemplate("Shots/Wide", TimelineWithShots({"Shots/Deep"}));
    WriteTemplate("Shots/Close");
    WriteTemplate("Shots/Deep");
    for (const char* key : {"UI/Cutscene", "Shots/Wide", "Shots/Close", "Shots/Deep"}) {
        Forget(key);
    }
    ResourceJobLoader loader;
    loader.AddJob("UI/Cutscene", "");
    ASSERT_TRUE(RunToDone(loader));
    EXPECT_EQ(loader.TotalAddedJobCount(), 4) << "the empty shot key is ignored";
    EXPECT_EQ(loader.ExcutedJobCount(), 4);
    for (const char* key : {"UI/Cutscene", "Shots/Wide", "Shots/Close", "Shots/Deep"}) {
        EXPECT_TRUE(Registered(key)) << key;
    }
    // The parent is logged by the last part of its key, the child by its whole key.
    EXPECT_TRUE(log.HasInfo("    Cutscene -> Shots/Wide"));
    EXPECT_TRUE(log.HasInfo("    Wide -> Shots/Deep"));
}

TEST_F(ResourceJobLoaderTest, RegisteredAndRepeatedKeysFinishWithoutALoad) {
    WriteTemplate("Twice");
    ResourceJobLoader loader;
    loader.AddJob("Twice", "");
    loader.AddJob("Twice", "Parent");
    EXPECT_EQ(loader.excuteJobCount, 1) << "the repeated key finished at once";
    ASSERT_TRUE(RunToDone(loader));
    loader.AddJob("Twice", "");
    EXPECT_TRUE(loader.IsDone()) << "a registered key finishes at once";
    // One load, one repeat of a running key and one registered key make 3.
    EXPECT_EQ(loader.ExcutedJobCount(), 3);
    EXPECT_EQ(FreeCopies("Twice"), 1);
    EXPECT_FALSE(log.HasInfo("Parent -> Twice")) << "only a load that starts is logged";

    loader.AddJob("", "");
    EXPECT_EQ(loader.TotalAddedJobCount(), 3);
}

TEST_F(ResourceJobLoaderTest, AFailedLoadIsLoggedAndCountsAsFinished) {
    ResourceJobLoader loader;
    loader.AddJob("Nowhere", "");
    // If a failed job kept the loader busy, this would run out of frames and return false.
    ASSERT_TRUE(RunToDone(loader));
    EXPECT_EQ(loader.ExcutedJobCount(), 1);
    EXPECT_TRUE(log.HasError("Resources not found Nowhere"));
    EXPECT_TRUE(log.HasError("view template 'Nowhere.prefab' not found")) << "the catalog reports the miss first";
}

TEST_F(ResourceJobLoaderTest, ALoaderDestroyedWhileLoadsRunIsNotTouched) {
    WriteTemplate("Orphan");
    auto loader = std::make_unique<ResourceJobLoader>();
    loader->AddJob("Orphan", "");
    // No frame has passed since AddJob, so the load is still under way when its loader goes.
    loader.reset();
    Run(3);
    // Under ASan a write into the dead loader fails the test; the loaded template still reaches the pool.
    EXPECT_TRUE(Registered("Orphan"));
}

TEST_F(ResourceJobLoaderTest, AFreshLoaderWithoutJobsIsDone) {
    ResourceJobLoader loader;
    EXPECT_TRUE(loader.IsDone());
    EXPECT_EQ(loader.maxJobCount, 8);
}

} // namespace
