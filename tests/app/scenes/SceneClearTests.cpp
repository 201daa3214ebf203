/*
 * Checks the restart through the "Clear" scene: what is destroyed, what survives and whether scene
 * moves work afterwards. A test sets up objects in "Intro" and calls Restart, which moves to
 * "Clear" and waits until "Intro" has loaded a second time. Active objects survive by name through
 * the keep list, while inactive ones are passed over. Plain pointers taken before the restart may
 * be dead after it, so survivors are checked through engine::Ref or looked up again.
 */
#include "app/scenes/SceneClear.h"

#include "SceneFlowFixture.h"

#include "app/MainThreadDispatcher.h"
#include "app/UIBasePage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The resource key equals the pool group preloaded in SetUp, which supplies the copy that Push
// shows.
class ClearTestPage : public UIBasePage {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"ClearTestPage"};
};

// Every object of the loaded scenes, inactive ones included.
std::vector<engine::SceneObject*> AllObjects() {
    std::vector<engine::SceneObject*> objects;
    // A lambda can't refer to itself by name, so it gets itself as the first argument. Parents are
    // listed before their children.
    auto walk = [&objects](auto&& self, engine::SceneObject* object) -> void {
        objects.push_back(object);
        for (int i = 0; i < object->ChildCount(); ++i) {
            self(self, object->Child(i));
        }
    };
    for (engine::Scene* scene : engine::Engine::Current().LoadedScenes()) {
        for (engine::SceneObject* root : scene->RootObjects()) {
            walk(walk, root);
        }
    }
    return objects;
}

std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    // Objects kept across loads are found here too: the first test expects "ConsoleCanvas" among
    // the roots.
    for (engine::Scene* scene : engine::Engine::Current().LoadedScenes()) {
        for (engine::SceneObject* root : scene->RootObjects()) {
            names.push_back(root->Name());
        }
    }
    return names;
}

class SceneClearTest : public scenetest::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // Registered first, so that the template below can be bound to its class.
        engine::ViewClasses::Register<ClearTestPage>("ClearTestPage", "");
        Preload("ClearTestPage", R"({"name": "ClearTestPage", "components": {"RectTransform": {"anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "ClearTestPage": {}}})");
        // The hooks write into this fixture; the base class's TearDown replaces them with empty
        // ones.
        SceneFlowHook hooks;
        hooks.ClearClientState = [this] { calls.push_back("ClearClientState"); };
        hooks.ShutdownConsole = [this] { calls.push_back("ShutdownConsole"); };
        SceneFlowHooks::Set(hooks);
        StartInIntro();
    }

    // Moves to "Clear" and runs frames until "Intro" has loaded again.
    void Restart() {
        engine::Task<void> move = UISceneLoader::Instance()->MoveTo("Clear");
        ASSERT_TRUE(RunUntilDone(move));
        ASSERT_TRUE(move.IsSucceeded());
        // StartInIntro made the first load, so 2 means that the restart has loaded "Intro" again.
        // The move to "Clear" may complete before that.
        ASSERT_TRUE(testsupport::RunUntil([this] { return loads["Intro"] == 2; }, 20, scenetest::kStep));
        Run(1);
    }

    static int UseCount(std::string_view group) { return GlobalPoolManager::Get()->GetUseCount(group); }

    std::vector<std::string> calls;
};

TEST_F(SceneClearTest, OnlyTheKeepListAndThePooledTemplatesSurvive) {
    UIManager* oldUi = UIManager::Instance();
    // Turns false when the object is destroyed, where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> oldRoot(oldUi->Owner());
    ASSERT_NE(oldUi->Push<ClearTestPage>(), nullptr);
    engine::SceneObject* auth = engine::SceneObject::Create("Platform.Auth (Singleton)");
    auth->KeepAcrossLoads();
    engine::SceneObject* console = engine::SceneObject::Create("ConsoleCanvas");
    console->KeepAcrossLoads();
    engine::Ref<engine::SceneObject> consoleLine(engine::SceneObject::Create("Line", console));
    // Kept across loads but not on the keep list, so the restart must destroy it.
    engine::SceneObject::Create("SoundManager (Singleton)")->KeepAcrossLoads();
    engine::SceneObject* hidden = engine::SceneObject::Create("HiddenKept");
    hidden->KeepAcrossLoads();
    hidden->SetActive(false);
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);

    // The pooled copies: the free ones under the pool root, and the curtain and the page once handed out.
    std::vector<engine::Ref<engine::SceneObject>> pooled;
    // Taken before the restart, so that these very copies can be recognised afterwards and not
    // just new ones of the same name.
    engine::SceneObject* poolRoot = GlobalPoolManager::PoolRoot();
    for (int i = 0; i < poolRoot->ChildCount(); ++i) {
        pooled.emplace_back(poolRoot->Child(i));
    }
    ASSERT_FALSE(pooled.empty());
    // The pushed page is out of the pool, so the loop above missed it.
    pooled.emplace_back(oldUi->Find<ClearTestPage>()->Owner());

    Restart();

    // ElementsAre also fixes the order: client state is cleared before the console is shut down.
    EXPECT_THAT(calls, ElementsAre("ClearClientState", "ShutdownConsole"));
    EXPECT_EQ(loads["Clear"], 1);
    EXPECT_EQ(loads["Intro"], 2) << "\"Intro\" is loaded once by the restart";
    for (const engine::Ref<engine::SceneObject>& copy : pooled) {
        EXPECT_TRUE(copy) << "a pooled template copy survives";
        if (copy) {
            // A copy that was in use must be back under the pool root and inactive, like the free
            // ones.
            EXPECT_EQ(copy->Parent(), GlobalPoolManager::PoolRoot());
            EXPECT_FALSE(copy->ActiveSelf());
        }
    }
    EXPECT_EQ(UseCount("Common_Loading"), 0) << "the curtain went back to its pool";
    EXPECT_EQ(UseCount("ClearTestPage"), 0);
    EXPECT_FALSE(oldRoot) << "the old UI root is gone";
    EXPECT_FALSE(consoleLine) << "an active child of a kept object goes unless it is kept itself";
    EXPECT_TRUE(log.HasInfo("ClearHierarchy : UI Root_Back"));
    EXPECT_TRUE(log.HasInfo("ClearHierarchy : SoundManager (Singleton)"));
    EXPECT_FALSE(log.HasInfo("ClearHierarchy : HiddenKept")) << "inactive objects are not walked";

    // Three roots come from the new "Intro". Nothing of the "Clear" scene is left, though its
    // three object names are on the keep list.
    EXPECT_THAT(RootNames(), UnorderedElementsAre("UI Root_Back", "UISceneLoader", "IntroRoot", "#PoolContainer",
                                                  "Platform.Auth (Singleton)", "ConsoleCanvas", "HiddenKept",
                                                  "MainThreadDispatcher (Singleton)"));
    // Besides the pool and the new intro scene nothing else is left.
    int rest = 0;
    engine::SceneObject* newRoot = UIManager::Instance()->Owner();
    for (engine::SceneObject* object : AllObjects()) {
        // IsChildOf has to hold for the object itself too, or the pool root and the new UI root
        // would be counted in the rest.
        const bool pool = object->IsChildOf(GlobalPoolManager::PoolRoot());
        const bool intro =
            object->IsChildOf(newRoot) || object->Name() == "UISceneLoader" || object->Name() == "IntroRoot";
        if (!pool && !intro) {
            ++rest;
        }
    }
    // The eight roots above less the pool and the three of "Intro" leave 4, so none of these four
    // has a child left.
    EXPECT_EQ(rest, 4) << "the sign-in service, the console canvas, the inactive kept object and the dispatcher";
}

TEST_F(SceneClearTest, TheNewIntroSceneHasAWorkingLoaderAndUi) {
    UISceneLoader* oldLoader = UISceneLoader::Instance();
    (void)oldLoader;
    Restart();
    ASSERT_NE(UISceneLoader::Instance(), nullptr) << "the intro scene's loader took the place of the old one";
    EXPECT_TRUE(Alive("UISceneLoader"));
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_EQ(Curtain(), nullptr) << "the curtain went with the old UI";
    engine::Task<void> move = UISceneLoader::MoveToLobby();
    ASSERT_TRUE(RunUntilDone(move));
    EXPECT_TRUE(move.IsSucceeded());
    EXPECT_NE(Curtain(), nullptr) << "the pooled curtain is pushed again";
}

TEST_F(SceneClearTest, TheDispatcherKeepsRunningItsWorkAcrossTheRestart) {
    int ticks = 0;
    bool running = true;
    // The routine holds references to both arguments, so they must outlive it; clearing the flag
    // and running two more frames at the end lets it finish first.
    auto ticker = [](int& count, bool& keepGoing) -> engine::Routine {
        while (keepGoing) {
            ++count;
            co_await engine::NextFrame();
        }
    };
    MainThreadDispatcher::Enqueue(ticker(ticks, running));
    Run(2);
    ASSERT_GT(ticks, 0);

    Restart();
    // Taken after the restart, so its own frames don't matter; from here one tick per frame gives
    // exactly 3 more.
    const int afterRestart = ticks;
    Run(3);
    EXPECT_EQ(ticks, afterRestart + 3) << "a routine started on the dispatcher goes on";

    bool ran = false;
    MainThreadDispatcher::Enqueue([&ran] { ran = true; });
    Run(1);
    EXPECT_TRUE(ran) << "queued work still runs";
    running = false;
    Run(2);
}

TEST(SceneClearKeepList, NamesTheRestartScenesOwnObjectsAndTheLongLivedServices) {
    for (const char* name :
         {"SceneClear", "SceneClear_Camera", "SceneClear_BG", "ConsoleCanvas", "#PoolContainer",
          "Platform.Auth (Singleton)", "MainThreadDispatcher (Singleton)", "ClientGlobalData (Singleton)"}) {
        EXPECT_TRUE(SceneClear::IsKept(name)) << name;
    }
    EXPECT_FALSE(SceneClear::IsKept("UI Root_Back"));
    EXPECT_FALSE(SceneClear::IsKept("SoundManager (Singleton)"));
    SceneClear::AddKeptName("Tracker (Platform)");
    SceneClear::AddKeptName("Tracker (Platform)");
    EXPECT_TRUE(SceneClear::IsKept("Tracker (Platform)"));
    // The name was added twice but must be listed once.
    EXPECT_EQ(std::count(SceneClear::KeptNames().begin(), SceneClear::KeptNames().end(), "Tracker (Platform)"), 1);
}

} // namespace
