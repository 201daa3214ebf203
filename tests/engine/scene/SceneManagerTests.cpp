/*
 * Loads scenes through small registered builder functions and steps a real engine frame by frame
 * to see what each request does. A load request only queues work; the scene changes during the
 * next RunFrame, so the tests look at the operation before and after a frame. The builders attach
 * a component that writes its lifecycle events to a shared journal, which exposes the order of
 * teardown, Awake and Start across a scene change. Further tests cover priorities, failed loads,
 * the walk over active objects, and the asset catalog and coroutine routes into the same manager.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::AsyncOperationStatus;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Records its lifecycle in a shared journal.
class Probe : public engine::Component {
public:
    // The journal is borrowed, not owned. With a null journal the probe stays silent, since Note
    // checks the pointer before writing.
    explicit Probe(std::vector<std::string>* journal = nullptr) : _journal(journal) {}
    // A copied probe keeps the same journal pointer, so its events land in the same list as the
    // original's.
    Probe(const Probe&) = default;

protected:
    void Awake() override { Note("awake"); }
    void Start() override { Note("start"); }
    void OnDestroy() override { Note("destroy"); }

private:
    // Entries join the owner's name and the event, so the root built for "Lobby" yields "LobbyRoot
    // awake".
    void Note(const char* what) {
        if (_journal) {
            _journal->push_back(Owner()->Name() + " " + what);
        }
    }
    std::vector<std::string>* _journal;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Intro", "Lobby", "BattleNormal", "Clear"}) {
            // The name is captured as a pointer by value. It points to a string literal, so it
            // stays valid when the builder runs long after this loop has ended.
            _scenes.RegisterScene(name, [this, name](Scene&) {
                // No scene is passed to Create: while a builder runs, new root objects go into the
                // scene being built.
                SceneObject::Create(std::string(name) + "Root")->AddComponent<Probe>(&_journal);
            });
        }
    }

    // The tests in this fixture count frames, not seconds, so the step length has no bearing on
    // their results.
    void RunFrame() { _engine.RunFrame(1.0f / 60); }

    // Gathers roots over all loaded scenes, including objects kept across loads. Tests that expect
    // roots from more than one place compare without regard to order.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (Scene* scene : _engine.LoadedScenes()) {
            for (SceneObject* root : scene->RootObjects()) {
                names.push_back(root->Name());
            }
        }
        return names;
    }

    std::vector<std::string> _journal; // outlives the objects that write to it
    engine::Engine _engine;
    testsupport::LogCapture _log;
    // Declared after the engine, so it is constructed once the engine exists and destroyed before
    // it.
    SceneManager _scenes;
};

TEST_F(SceneManagerTest, ASingleLoadKeepsOnlyTheObjectsKeptAcrossLoads) {
    SceneObject* kept = SceneObject::Create("UI Root");
    kept->KeepAcrossLoads();
    SceneObject::Create("Leftover")->AddComponent<Probe>(&_journal);
    // Drops anything the setup logged, so the journal checked below holds only events caused by
    // the load.
    _journal.clear();

    auto op = _scenes.LoadSceneAsync("Lobby");
    // Until a frame runs the request has no effect: no progress is reported and the old objects
    // are still there.
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(op.PercentComplete(), 0.0f);
    EXPECT_THAT(RootNames(), UnorderedElementsAre("UI Root", "Leftover"));

    RunFrame();
    // An ASSERT, because the next lines dereference Result(), which is null after a failed load.
    ASSERT_TRUE(op.Succeeded()) << op.ErrorText();
    EXPECT_EQ(op.Result()->Name(), "Lobby");
    EXPECT_EQ(_scenes.ActiveScene(), op.Result());
    EXPECT_THAT(RootNames(), UnorderedElementsAre("UI Root", "LobbyRoot"));
    // The old scene's objects go before the new scene's wake; Start follows in the same frame.
    EXPECT_THAT(_journal, ElementsAre("Leftover destroy", "LobbyRoot awake", "LobbyRoot start"));

    // A second single load shows that the kept object survives repeatedly, while the scene loaded
    // in between is removed altogether, not just emptied.
    auto battle = _scenes.LoadSceneAsync("BattleNormal");
    RunFrame();
    ASSERT_TRUE(battle.Succeeded());
    EXPECT_THAT(RootNames(), UnorderedElementsAre("UI Root", "BattleNormalRoot"));
    EXPECT_EQ(_engine.FindScene("Lobby"), nullptr);
}

TEST_F(SceneManagerTest, AnAdditiveLoadKeepsTheLoadedScenesAndTheActiveOne) {
    // The first load uses the default mode, which replaces what was there and makes Intro the
    // active scene.
    auto intro = _scenes.LoadSceneAsync("Intro");
    RunFrame();
    Scene* introScene = intro.Result();
    auto lobby = _scenes.LoadSceneAsync("Lobby", LoadSceneMode::Additive);
    RunFrame();
    ASSERT_TRUE(lobby.Succeeded());
    EXPECT_THAT(RootNames(), UnorderedElementsAre("IntroRoot", "LobbyRoot"));
    EXPECT_EQ(_scenes.ActiveScene(), introScene);
    // The additive scene's objects were made in it, not in the active scene.
    EXPECT_EQ(lobby.Result()->RootCount(), 1);
    EXPECT_EQ(lobby.Result()->Root(0)->Name(), "LobbyRoot");
    EXPECT_EQ(introScene->RootCount(), 1);
}

TEST_F(SceneManagerTest, AnUnknownSceneFailsClearly) {
    // The misspelt name is deliberate. The asynchronous form still returns an operation, and the
    // error arrives through it and through the log.
    auto op = _scenes.LoadSceneAsync("Lobbby");
    RunFrame();
    EXPECT_EQ(op.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(op.Result(), nullptr);
    EXPECT_THAT(op.ErrorText(), HasSubstr("Scene 'Lobbby' is not registered"));
    EXPECT_TRUE(_log.HasError("Scene 'Lobbby' is not registered"));

    // LoadScene rejects an unknown name at once by returning false, with no frame needed, and
    // leaves nothing in the queue.
    EXPECT_FALSE(_scenes.LoadScene("Nowhere"));
    EXPECT_TRUE(_log.HasError("Scene 'Nowhere' is not registered"));
    EXPECT_EQ(_scenes.PendingCount(), 0);
}

TEST_F(SceneManagerTest, LoadSceneTakesEffectAtTheStartOfTheNextFrame) {
    // True means the request was accepted, not that the scene is loaded: FindScene still returns
    // null until the frame runs.
    EXPECT_TRUE(_scenes.LoadScene("Clear"));
    EXPECT_EQ(_engine.FindScene("Clear"), nullptr);
    RunFrame();
    ASSERT_NE(_engine.FindScene("Clear"), nullptr);
    EXPECT_EQ(_scenes.ActiveScene()->Name(), "Clear");
}

TEST_F(SceneManagerTest, WaitingLoadsRunByPriorityThenInRequestOrder) {
    std::vector<std::string> order;
    for (const char* name : {"A", "B", "C", "D"}) {
        // The builders hold a reference to a local, so their loads have to run before this test
        // body returns.
        _scenes.RegisterScene(name, [&order, name](Scene&) { order.push_back(name); });
    }
    // A higher number runs first and equal numbers keep their request order. B and D (100)
    // therefore precede A and C (0), and one frame drains the whole queue.
    _scenes.LoadSceneAsync("A", LoadSceneMode::Additive, 0);
    _scenes.LoadSceneAsync("B", LoadSceneMode::Additive, 100);
    _scenes.LoadSceneAsync("C", LoadSceneMode::Additive, 0);
    _scenes.LoadSceneAsync("D", LoadSceneMode::Additive, 100);
    EXPECT_EQ(_scenes.PendingCount(), 4);
    RunFrame();
    EXPECT_THAT(order, ElementsAre("B", "D", "A", "C"));
    EXPECT_EQ(_scenes.PendingCount(), 0);
}

TEST_F(SceneManagerTest, ABuilderThatThrowsLeavesNoPartOfItsScene) {
    _scenes.RegisterScene("Broken", [](Scene&) {
        // Created before the throw so that there is a half-built scene to remove; the root check
        // below would list "Half" if it stayed behind.
        SceneObject::Create("Half");
        throw std::runtime_error("missing table");
    });
    auto intro = _scenes.LoadSceneAsync("Intro");
    RunFrame();
    // Additive, so that Intro should remain loaded and active whatever happens to the broken
    // scene.
    auto broken = _scenes.LoadSceneAsync("Broken", LoadSceneMode::Additive);
    RunFrame();
    EXPECT_EQ(broken.Status(), AsyncOperationStatus::Failed);
    EXPECT_THAT(broken.ErrorText(), HasSubstr("Scene 'Broken' failed to load: missing table"));
    EXPECT_TRUE(_log.HasError("Scene 'Broken' failed to load"));
    EXPECT_EQ(_engine.FindScene("Broken"), nullptr);
    EXPECT_THAT(RootNames(), ElementsAre("IntroRoot"));
    EXPECT_EQ(_scenes.ActiveScene(), intro.Result());
}

TEST_F(SceneManagerTest, ActiveObjectsWalkEveryLoadedSceneDepthFirst) {
    auto lobby = _scenes.LoadSceneAsync("Lobby");
    RunFrame();
    SceneObject* lobbyRoot = lobby.Result()->Root(0);
    SceneObject* panel = SceneObject::Create("Panel", lobbyRoot);
    SceneObject::Create("Button", panel);
    // An inactive object is left out of the walk.
    SceneObject::Create("Hidden", lobbyRoot)->SetActive(false);
    SceneObject* kept = SceneObject::Create("Pool");
    kept->KeepAcrossLoads();

    std::vector<std::string> names;
    for (SceneObject* object : _scenes.ActiveObjects()) {
        names.push_back(object->Name());
    }
    // Button comes straight after its parent Panel because children are visited before the walk
    // moves on. Pool, a kept object outside Lobby's tree, is still reached.
    EXPECT_THAT(names, ElementsAre("LobbyRoot", "Panel", "Button", "Pool"));
}

TEST_F(SceneManagerTest, TheCatalogLoadsScenesThroughTheSceneManager) {
    // The catalog is not handed a manager, yet its load shows up in the fixture's one.
    engine::AssetCatalog catalog;
    auto op = catalog.LoadSceneAsync("BattleNormal");
    RunFrame();
    ASSERT_TRUE(op.Succeeded());
    EXPECT_EQ(_scenes.ActiveScene()->Name(), "BattleNormal");
}

// The name is taken by value because the coroutine suspends at the load, and a reference to a
// caller's temporary could dangle by then. A failed load throws at co_await, so co_return is
// skipped and the task ends faulted.
engine::Task<std::string> MoveTo(std::string name) {
    Scene* scene = co_await SceneManager::Current().LoadSceneAsync(name, LoadSceneMode::Single, 100).AsTask();
    co_return scene->Name();
}

TEST_F(SceneManagerTest, AMoveAwaitsTheLoadAndReceivesItsFailure) {
    // Both moves are waiting before the single frame runs, so the failed one must not disturb the
    // other.
    auto moved = MoveTo("Lobby");
    auto failed = MoveTo("Nowhere");
    RunFrame();
    ASSERT_TRUE(moved.IsSucceeded());
    EXPECT_EQ(moved.Result(), "Lobby");
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.RethrowIfFailed(), engine::AsyncOperationError);
    EXPECT_TRUE(_log.HasError("Scene 'Nowhere' is not registered"));
}

} // namespace
