/*
 * Drives the texture container behind GlobalPoolManager: a group is registered from a ready sprite
 * or loaded by address, then copies are acquired from it and released back. A copy carries its
 * group's key as its name, and that name alone decides where it returns. Engine, log, cache and
 * catalog are new for each test while the container is not. Misses show up as log lines together
 * with a null or absent result.
 */
#include "app/TexturePoolContainer.h"

#include "app/GlobalPoolManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using ::testing::HasSubstr;

// The name set here comes back as Sprite.Name on a copy, apart from the copy's own Name, which is
// the group key.
std::shared_ptr<const engine::Sprite> Texture(const std::string& address) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Name = address;
    sprite->Size = {4, 2};
    return sprite;
}

// The registry lives for the process: every test registers groups under names of its own.
class TexturePoolContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _catalog.SetAssetRoot(QORVEL_SOURCE_DIR "/tests/app/fixtures/pools");
        _catalog.SetCacheFolder(_cache.Path());
    }

    TexturePoolContainer& Pools() { return *GlobalPoolManager::GetTexture(); }

    // A timeout is reported as a failure, but ASSERT_TRUE returns only from this helper, so the
    // calling test goes on.
    void RunToEnd(engine::Routine routine) {
        engine::RoutineHandle handle = _engine.StartRoutine(std::move(routine));
        ASSERT_TRUE(testsupport::RunUntil([&] { return !handle.IsRunning(); }));
    }

    // Members are destroyed in reverse order: the catalog goes first, while its cache folder, the
    // log and the engine still exist.
    engine::Engine _engine;
    testsupport::LogCapture _log;
    testsupport::TempFolder _cache;
    engine::AssetCatalog _catalog;
};

TEST_F(TexturePoolContainerTest, GetTextureFindsOneContainerOfItsOwn) {
    TexturePoolContainer* textures = GlobalPoolManager::GetTexture();
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(GlobalPoolManager::GetTexture(), textures);
    // The two containers have different types, so the addresses are compared as void pointers.
    EXPECT_NE(static_cast<void*>(textures), static_cast<void*>(GlobalPoolManager::Get()));
}

TEST_F(TexturePoolContainerTest, CopiesAreNamedAsTheGroupAndGoBackByName) {
    Pools().RegisterMaterialPool("Tex_Coin", Texture("Assets/Bundles/Sprite/Coin.png"), 1);
    engine::SceneObject* ignored = engine::SceneObject::Create("Holder");
    TexturePoolContainer::Item first = Pools().Acquire("Tex_Coin", ignored);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, "Tex_Coin");
    EXPECT_EQ(first->Sprite.Name, "Assets/Bundles/Sprite/Coin.png");
    // The parent passed to Acquire has no effect on a texture copy: nothing is attached to it.
    EXPECT_EQ(ignored->ChildCount(), 0);

    // Although the group was registered with 1, a second, distinct copy is handed out while the
    // first is in use, which brings the use count to 2.
    TexturePoolContainer::Item second = Pools().Acquire("Tex_Coin");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Pools().GetUseCount("Tex_Coin"), 2);

    Pools().Release(first);
    EXPECT_EQ(Pools().GetUseCount("Tex_Coin"), 1);
    // The released copy is reused instead of a new one being made.
    EXPECT_EQ(Pools().Acquire("Tex_Coin"), first);
    Pools().Release(nullptr);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(TexturePoolContainerTest, MissesAreLoggedAndAnsweredWithNothing) {
    EXPECT_EQ(Pools().Acquire("Tex_Unregistered"), nullptr);
    EXPECT_TRUE(_log.HasError("PoolContainer:: NotFound Tex_Unregistered"));
    Pools().RegisterMaterialPool("Tex_None", nullptr, 1);
    EXPECT_TRUE(_log.HasError("Resources not found Tex_None"));
    // A failed registration leaves no empty group behind.
    EXPECT_FALSE(Pools().ContainsPool("Tex_None"));

    Pools().RegisterMaterialPool("Tex_Renamed", Texture("Gem"), 1);
    TexturePoolContainer::Item copy = Pools().Acquire("Tex_Renamed");
    // Renaming cuts the copy off from its group: Release looks for "Other", finds no such group
    // and logs it, so the use count of Tex_Renamed stays at 1.
    copy->Name = "Other";
    Pools().Release(copy);
    EXPECT_TRUE(_log.HasError("PoolContainer:: Need register. Key:Other"));
    EXPECT_EQ(Pools().GetUseCount("Tex_Renamed"), 1);
}

TEST_F(TexturePoolContainerTest, ReserveLoadsThePngAndRegistersIt) {
    // The address has no extension. It becomes the group key as it stands, while the sprite is
    // loaded from, and named after, the address with ".png" added.
    RunToEnd(Pools().ReserveAsync("Assets/Bundles/Sprite/Gem", 2));
    ASSERT_TRUE(Pools().ContainsPool("Assets/Bundles/Sprite/Gem"));
    TexturePoolContainer::Item gem = Pools().Acquire("Assets/Bundles/Sprite/Gem");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->Name, "Assets/Bundles/Sprite/Gem");
    EXPECT_EQ(gem->Sprite.Name, "Assets/Bundles/Sprite/Gem.png");
    EXPECT_TRUE(_log.HasInfo("Loading time (Assets/Bundles/Sprite/Gem):  "));

    // Registered: nothing more happens.
    _log.Clear();
    // Asking for 4 instead of 2 makes no difference for a registered key: no loading line appears,
    // and the one copy acquired above still counts as in use.
    RunToEnd(Pools().ReserveAsync("Assets/Bundles/Sprite/Gem", 4));
    EXPECT_TRUE(_log.Lines().empty());
    EXPECT_EQ(Pools().GetUseCount("Assets/Bundles/Sprite/Gem"), 1);
}

TEST_F(TexturePoolContainerTest, ReserveChildLogsTheParentAndSkipsWhatIsRegistered) {
    // The parent line is logged even though the load then fails, so the log tells which parent
    // asked for the missing file.
    RunToEnd(Pools().ReserveAsyncChild("Intro", "Assets/Bundles/Sprite/Gem_Child"));
    EXPECT_TRUE(_log.HasInfo("    Intro -> Assets/Bundles/Sprite/Gem_Child"));
    EXPECT_TRUE(_log.HasError("Resources not found Assets/Bundles/Sprite/Gem_Child"));
    EXPECT_TRUE(_log.HasError("Gem_Child.png"));

    Pools().RegisterMaterialPool("Tex_Child", Texture("Gem"), 1);
    // Cleared so that the final check sees only the skipped calls, which must not log even the
    // parent line.
    _log.Clear();
    RunToEnd(Pools().ReserveAsyncChild("Intro", "Tex_Child"));
    RunToEnd(Pools().ReserveAsyncChild("Intro", ""));
    EXPECT_TRUE(_log.Lines().empty());
}

} // namespace
