/*
 * Gives the scene tests an engine of their own, with scene builders that create marker objects and
 * count their runs. SetUp registers the view classes, preloads the templates into the pools and
 * registers the builders; a test then calls StartInIntro and steps frames with Run or
 * RunUntilDone. Pools, hooks, lock requests and the loader instance are reached through static
 * calls and not held by the fixture, so TearDown resets them.
 */
#pragma once
// Four scenes defined in code, a UI root with the curtain, the lock and the OK box preloaded from assets/views,
// and a scene loader, for the tests of scene moves and of the restart:
//   "Intro"        the UI root (found or made), the loader object "UISceneLoader", the marker "IntroRoot"
//   "Lobby"        the marker "LobbyRoot"
//   "BattleNormal" the marker "BattleRoot" (tests add the battle controller through OnBattleScene)
//   "Clear"        "SceneClear" with its controller, "SceneClear_Camera", "SceneClear_BG"
// Frames are 1/64 s, so the curtain's 0.25 s clips take 16 frames.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/UIRoot.h"
#include "app/UtilLocks.h"
#include "app/scenes/CommonLoadingPopup.h"
#include "app/scenes/SceneClear.h"
#include "app/scenes/SceneFlowHooks.h"
#include "app/scenes/SceneFlowViews.h"
#include "app/scenes/UISceneLoader.h"
#include "app/views/MessageBoxViews.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"

#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenetest {

// A power of two, so frame times add up without rounding: 16 * 1/64 is exactly 0.25.
constexpr float kStep = 1.0f / 64.0f;
constexpr int kClipFrames = 16;

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUIFrameViews();
        RegisterSceneFlowFrameViews();
        RegisterMessageBoxViews();
        engine::Screen::Reset();
        util::ResetLockPacketRequests();
        catalog.SetAssetRoot(temp.Path() / "assets");
        catalog.SetCacheFolder(temp.Path() / "cache");
        for (const char* key : {"Common_Loading", "Common_OK_Popup", "Common_Lock_Popup", "WaitingLockPacket"}) {
            PreloadFile(key);
        }
        scenes.RegisterScene("Intro", [this](engine::Scene&) {
            // Reuses a UI root that is still there and makes one when the restart has destroyed
            // it.
            UIRoot::FindOrCreate();
            engine::SceneObject::Create("UISceneLoader")->AddComponent<UISceneLoader>();
            engine::SceneObject::Create("IntroRoot");
            ++loads["Intro"];
        });
        scenes.RegisterScene("Lobby", [this](engine::Scene&) {
            engine::SceneObject::Create("LobbyRoot");
            ++loads["Lobby"];
            // Calling an empty std::function throws, so this check is what makes the callback
            // optional.
            if (OnLobbyScene) {
                OnLobbyScene();
            }
        });
        scenes.RegisterScene("BattleNormal", [this](engine::Scene&) {
            engine::SceneObject* root = engine::SceneObject::Create("BattleRoot");
            // Counted before the callback runs, so the callback already sees this load.
            ++loads["BattleNormal"];
            if (OnBattleScene) {
                OnBattleScene(root);
            }
        });
        scenes.RegisterScene("Clear", [this](engine::Scene&) {
            engine::SceneObject::Create("SceneClear")->AddComponent<SceneClear>();
            engine::SceneObject::Create("SceneClear_Camera");
            engine::SceneObject::Create("SceneClear_BG");
            ++loads["Clear"];
        });
        scenes.RegisterScene("ENV_Commander_Room", [this](engine::Scene&) {
            engine::SceneObject::Create("CommanderRoom");
            ++loads["ENV_Commander_Room"];
        });
        scenes.RegisterScene("InfraCenterRoom", [this](engine::Scene&) {
            engine::SceneObject::Create("InfraCenter");
            ++loads["InfraCenterRoom"];
        });
        // Makes a load fail from inside the scene's builder; it adds nothing to loads.
        scenes.RegisterScene("Broken", [](engine::Scene&) { throw std::runtime_error("the scene data is damaged"); });
    }

    void TearDown() override {
        // Hooks can refer to the test object, so they are dropped while it still exists.
        SceneFlowHooks::Set({});
        UISceneLoader::ResetInstance();
        util::ResetLockPacketRequests();
        // A group left behind would still be there when the next SetUp registers the same key.
        for (const std::string& group : groups) {
            GlobalPoolManager::Get()->Destroy(group);
        }
    }

    // The key serves as file name, template name and pool group. A failed ASSERT returns before
    // groups is touched, so TearDown destroys only groups that were registered.
    void PreloadFile(const std::string& key) {
        auto loaded =
            engine::ViewTemplate::Load(std::string(QORVEL_SOURCE_DIR) + "/assets/views/" + key + ".json", key);
        ASSERT_TRUE(loaded) << loaded.ErrorText();
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, loaded.Value(), 1);
        groups.push_back(key);
    }

    // Does the same for a template given as text, for test views that have no file in
    // assets/views.
    void Preload(const std::string& key, const std::string& json) {
        auto parsed = engine::ViewTemplate::Parse(json, key, key);
        ASSERT_TRUE(parsed) << parsed.ErrorText();
        GlobalPoolManager::Get()->RegisterSceneObjectPool(key, parsed.Value(), 1);
        groups.push_back(key);
    }

    // Loads "Intro" and lets its first frame pass.
    void StartInIntro() {
        scenes.LoadScene("Intro");
        Run(2);
        ASSERT_NE(UISceneLoader::Instance(), nullptr);
        ASSERT_NE(UIManager::Instance(), nullptr);
    }

    static void Run(int frames) { testsupport::RunFrames(frames, kStep); }

    // Runs frames until the task has completed; false when it has not after `maxFrames`.
    static bool RunUntilDone(const engine::Task<void>& task, int maxFrames = 300) {
        // Completed doesn't mean succeeded, so callers check IsSucceeded as well.
        return testsupport::RunUntil([&] { return task.IsCompleted(); }, maxFrames, kStep);
    }

    static bool Alive(std::string_view name) { return engine::SceneObject::FindByName(name) != nullptr; }

    // Null both without a UI manager and while no curtain is on the overlay stack.
    static CommonLoadingPopup* Curtain() {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->FindOverlay<CommonLoadingPopup>() : nullptr;
    }

    static std::string ActiveSceneName() {
        engine::Scene* scene = engine::SceneManager::Current().ActiveScene();
        return scene ? scene->Name() : std::string();
    }

    // Members are destroyed in reverse order: the catalog and the scenes go before the engine, and
    // the log, declared first, captures until the end.
    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    engine::Engine eng;
    engine::SceneManager scenes;
    engine::AssetCatalog catalog;
    std::vector<std::string> groups;
    // Reading a scene that never loaded gives 0, as operator[] adds the entry.
    std::map<std::string, int> loads;
    std::function<void()> OnLobbyScene;
    std::function<void(engine::SceneObject* battleRoot)> OnBattleScene;
};

} // namespace scenetest
