/*
 * Runs the LoadBackgroundHalf routine against a fixture folder holding one sprite that loads and a
 * path that does not, then checks the image and the log. The fixture starts the routine on a host
 * component and steps frames until its handle stops running. Two messages are told apart
 * throughout: the error logged for the file not found, and the "no background" warning that
 * depends on the caller's logger and on the image.
 */
#include "game/BackgroundHalf.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFixtures = QORVEL_SOURCE_DIR "/tests/engine/assets/fixtures";
const std::string kCoin = "Assets/Bundles/Sprite/Coin.png";
const std::string kMissing = "Assets/Bundles/Sprite/BG/none/none_Chapter_R.png";

// Owns the loading routine apart from the image, so the image can go while the load runs.
class Host : public engine::Component {};

class BackgroundHalfTest : public ::testing::Test {
protected:
    void SetUp() override { catalog.SetAssetRoot(kFixtures); }

    // Runs the routine to its end; false when it is still running after many frames.
    bool RunToEnd(engine::Routine routine) {
        const engine::RoutineHandle handle = host->StartRoutine(std::move(routine));
        return testsupport::RunUntil([&] { return !handle.IsRunning(); });
    }

    int NoBackgroundWarnings() { return log.Count(engine::LogLevel::Warning, "no background"); }

    testsupport::LogCapture log;
    // Members are built in declaration order, so the log capture and the engine exist before the
    // initialisers below create scene objects.
    engine::Engine engine;
    engine::AssetCatalog catalog;
    Host* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
    engine::Image* half = engine::SceneObject::Create("Half")->AddComponent<engine::Image>();
};

TEST_F(BackgroundHalfTest, ALoadedSpriteIsPutOnTheHalf) {
    ASSERT_TRUE(RunToEnd(LoadBackgroundHalf(half, kCoin, engine::Logger{"test"}, "Test")));
    EXPECT_EQ(half->GetSprite().Name, kCoin);
    EXPECT_EQ(NoBackgroundWarnings(), 0);
}

TEST_F(BackgroundHalfTest, AFailedLoadLeavesTheHalfAsItWasAndWarnsWithTheCallersName) {
    // A named sprite set beforehand tells an untouched image from one that was cleared.
    engine::Sprite before;
    before.Name = "Previous";
    half->SetSprite(before);
    ASSERT_TRUE(RunToEnd(LoadBackgroundHalf(half, kMissing, engine::Logger{"test"}, "ChapterView")));
    EXPECT_EQ(half->GetSprite().Name, "Previous");
    EXPECT_TRUE(log.HasWarning("ChapterView: no background " + kMissing));
    EXPECT_EQ(NoBackgroundWarnings(), 1);
    EXPECT_TRUE(log.HasError("none_Chapter_R.png' not found"));
}

TEST_F(BackgroundHalfTest, TheQuietFormWarnsOfNoFailedLoad) {
    // Without a logger and caller name the warning is dropped, but the file error is still logged.
    ASSERT_TRUE(RunToEnd(LoadBackgroundHalf(half, kMissing)));
    EXPECT_EQ(half->GetSprite().Name, "");
    EXPECT_EQ(NoBackgroundWarnings(), 0);
    EXPECT_TRUE(log.HasError("none_Chapter_R.png' not found"));
}

TEST_F(BackgroundHalfTest, AHalfThatGoesDuringTheLoadIsNeitherTouchedNorReported) {
    const engine::RoutineHandle handle =
        host->StartRoutine(LoadBackgroundHalf(half, kMissing, engine::Logger{"test"}, "ChapterView"));
    // The load must still be pending here, or the image would go after the routine had finished
    // and the case would prove nothing.
    ASSERT_TRUE(handle.IsRunning());
    // Destroys the image's object only; the host sits on another one, so the routine runs on to
    // its end.
    engine::DestroyImmediate(half->Owner());
    ASSERT_TRUE(testsupport::RunUntil([&] { return !handle.IsRunning(); }));
    EXPECT_EQ(NoBackgroundWarnings(), 0);
    EXPECT_TRUE(log.HasError("none_Chapter_R.png' not found"));
}

TEST_F(BackgroundHalfTest, WithoutAHalfAFailedLoadIsStillReported) {
    // A null image from the start still warns, unlike one destroyed during the load, so the
    // routine has to keep the two cases apart.
    ASSERT_TRUE(RunToEnd(LoadBackgroundHalf(nullptr, kMissing, engine::Logger{"test"}, "ChapterInfoPopup")));
    EXPECT_TRUE(log.HasWarning("ChapterInfoPopup: no background " + kMissing));
    EXPECT_TRUE(log.HasError("none_Chapter_R.png' not found"));
}

} // namespace
