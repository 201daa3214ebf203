/*
 * Runs the texture preloader's routine over copies of one picture and checks its counters, its
 * limit of eight loads and the groups it registers. WriteTexture both puts a file in place and
 * lists it in TextureNames, so it comes before the routine starts. A repeated or missing texture
 * still counts as completed, and the routine ends all the same.
 */
#include "app/loading/TextureManager.h"

#include "LoadingTestSupport.h"

#include "app/TexturePoolContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The texture registry lives for the process: the groups here have names of their own.
class TextureManagerTest : public loadingtest::LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        manager = engine::SceneObject::Create("TextureManager")->AddComponent<TextureManager>();
    }

    // For "PreloadTex0" the file is PreloadTex0.png, while the listed path has no extension.
    // copy_file throws when the target exists, so a name can be written once per test.
    void WriteTexture(const std::string& name) {
        const std::filesystem::path file = temp.Path() / "assets" / "Bundles" / "Sprite" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(QORVEL_SOURCE_DIR "/tests/app/fixtures/pools/Bundles/Sprite/Gem.png", file);
        manager->TextureNames.push_back("Assets/Bundles/Sprite/" + name);
    }

    static bool TextureRegistered(const std::string& group) {
        return GlobalPoolManager::GetTexture()->ContainsPool(group);
    }

    TextureManager* manager = nullptr;
};

TEST_F(TextureManagerTest, PreloadsEachTextureIntoAGroupNamedAfterItAtMostEightAtATime) {
    for (int i = 0; i < 10; ++i) {
        WriteTexture("PreloadTex" + std::to_string(i));
    }
    manager->TextureNames.push_back("Assets/Bundles/Sprite/PreloadTex3"); // again: counted as done
    engine::RoutineHandle run = manager->StartRoutine("PreLoading", manager->PreLoading());
    int most = 0;
    for (int frame = 0; run.IsRunning() && frame < 100; ++frame) {
        // Sampled before the frame, so loads begun inside StartRoutine are seen too.
        most = std::max(most, manager->currentJobCount);
        Run(1);
    }
    ASSERT_FALSE(run.IsRunning());
    EXPECT_LE(most, 8);
    // Ten files and the repeated path: 10 + 1 = 11.
    EXPECT_EQ(manager->totalJob, 11);
    EXPECT_EQ(manager->currentCompletedJob, 11);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(TextureRegistered("PreloadTex" + std::to_string(i))) << i;
    }
}

TEST_F(TextureManagerTest, AMissingTextureIsLoggedAndTheOthersStillLoad) {
    WriteTexture("PreloadTexGood");
    manager->TextureNames.push_back("Assets/Bundles/Sprite/PreloadTexMissing");
    engine::RoutineHandle run = manager->StartRoutine("PreLoading", manager->PreLoading());
    ASSERT_TRUE(testsupport::RunUntil([&] { return !run.IsRunning(); }, 20));
    EXPECT_EQ(manager->currentCompletedJob, 2);
    EXPECT_TRUE(TextureRegistered("PreloadTexGood"));
    EXPECT_FALSE(TextureRegistered("PreloadTexMissing"));
    // The first message names only the group, the catalog's names the full path with its
    // extension.
    EXPECT_TRUE(log.HasError("Resources not found PreloadTexMissing"));
    EXPECT_TRUE(log.HasError("sprite 'Assets/Bundles/Sprite/PreloadTexMissing.png' not found"))
        << "the catalog reports the miss first";
}

} // namespace
