/*
 * Checks when the engine calls each component hook and in what order. A Recorder writes "tag.hook"
 * lines through the global trace pointer into the fixture's Trace; a test changes objects or runs
 * frames, then compares what TakeTrace returns. Because TakeTrace also empties the list, each
 * comparison covers only what happened since the one before. The tests go through activation,
 * enabling, destruction, pooling and component lookup.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Component;
using engine::Engine;
using engine::SceneObject;

namespace {

// Global so that a Recorder needs no link to the fixture. It is null outside a test's body, and
// Log then drops the line.
std::vector<std::string>* trace = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "R") : Tag(std::move(tag)) {}
    std::string Tag;
    void AcquireFromPool() override { Log("AcquireFromPool"); }
    void ReleaseToPool() override { Log("ReleaseToPool"); }

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) {
        if (trace) {
            trace->push_back(Tag + "." + what);
        }
    }
};

// Adds nothing; it exists so that lookups by base type have a subclass to find.
class Derived : public Recorder {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { trace = &Trace; }
    // Members are destroyed after TearDown in reverse order, so Trace goes before Eng. With the
    // pointer null, a hook that runs while Eng shuts down can't write into the dead vector.
    void TearDown() override { trace = nullptr; }
    std::vector<std::string> TakeTrace() { return std::exchange(Trace, {}); }

    testsupport::LogCapture Log;
    Engine Eng;
    std::vector<std::string> Trace;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, AddToActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    SceneObject* go = SceneObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(TakeTrace(), (Lines{"R.Awake", "R.OnEnable"}));
    Eng.RunFrame(0.01f); // less than a fixed step: no FixedUpdate yet
    EXPECT_EQ(TakeTrace(), (Lines{"R.Start", "R.Update", "R.LateUpdate"}));
    Eng.RunFrame(0.01f);
    // Frame time adds up: one frame of 0.01 doesn't fill a fixed step, but the second one does,
    // and the step runs ahead of Update.
    EXPECT_EQ(TakeTrace(), (Lines{"R.FixedUpdate", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoHooksUntilActivated) {
    SceneObject* go = SceneObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Eng.RunFrames(3, 0.01f);
    EXPECT_TRUE(TakeTrace().empty());
    go->SetActive(true);
    EXPECT_EQ(TakeTrace(), (Lines{"R.Awake", "R.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(TakeTrace(), (Lines{"R.OnDisable"}));
    go->SetActive(true);
    // Awake and Start happen once only; Start still comes before the first Update.
    Eng.RunFrame(0.01f);
    EXPECT_EQ(TakeTrace(), (Lines{"R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesDescendantsButKeepsTheirOwnFlags) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C", parent);
    SceneObject* hidden = SceneObject::Create("H", parent);
    hidden->SetActive(false);
    child->AddComponent<Recorder>("C");
    hidden->AddComponent<Recorder>("H");
    // Drops the Awake and OnEnable lines that adding "C" to an active object has just written.
    TakeTrace();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(TakeTrace(), (Lines{"C.OnDisable"}));
    parent->SetActive(true);
    EXPECT_FALSE(hidden->ActiveInHierarchy());
    // "H" is missing here because its own flag is still off, and for the same reason it has not
    // even had Awake.
    EXPECT_EQ(TakeTrace(), (Lines{"C.OnEnable"}));
}

// Awake waits only for the object to be active, while OnEnable and Start also wait for the
// component to be enabled.
TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotUpdated) {
    SceneObject* go = SceneObject::Create("A");
    go->SetActive(false);
    Recorder* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    go->SetActive(true);
    Eng.RunFrame(0.01f);
    EXPECT_EQ(TakeTrace(), (Lines{"R.Awake"}));
    r->SetEnabled(true);
    Eng.RunFrame(0.01f);
    EXPECT_EQ(TakeTrace(), (Lines{"R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneObject* go = SceneObject::Create("A");
    // Needed to ask about the object after the frame, when go itself points to a destroyed object
    // and must not be used.
    engine::Ref<SceneObject> ref(go);
    go->AddComponent<Recorder>();
    Eng.RunFrame(0.01f);
    TakeTrace();
    engine::Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->ActiveInHierarchy());
    Eng.RunFrame(0.01f);
    // The object still gets its full last frame; OnDisable and OnDestroy follow only after
    // LateUpdate.
    EXPECT_EQ(TakeTrace(), (Lines{"R.FixedUpdate", "R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(Eng.ActiveScene()->RootCount(), 0);
}

TEST_F(LifecycleTest, DestroyComponentKeepsTheObject) {
    SceneObject* go = SceneObject::Create("A");
    Recorder* r = go->AddComponent<Recorder>();
    engine::Destroy(r);
    Eng.RunFrame(0.01f);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->ComponentCount(), 0);
}

// OnDestroy pairs with Awake, which an inactive object never received, so the trace stays
// completely empty.
TEST_F(LifecycleTest, ObjectThatNeverWokeGetsNoOnDestroy) {
    SceneObject* go = SceneObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    engine::DestroyImmediate(go);
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(LifecycleTest, PoolHooksReachInactiveObjectsAndDisabledComponents) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* off = SceneObject::Create("Off", root);
    off->SetActive(false);
    off->AddComponent<Recorder>("Off");
    Recorder* disabled = root->AddComponent<Recorder>("Root");
    disabled->SetEnabled(false);
    TakeTrace();
    root->SendAcquireFromPool();
    // The parent comes before its child, although one Recorder is disabled and the other sits on
    // an inactive object.
    EXPECT_EQ(TakeTrace(), (Lines{"Root.AcquireFromPool", "Off.AcquireFromPool"}));
    root->SendReleaseToPool();
    EXPECT_EQ(TakeTrace(), (Lines{"Root.ReleaseToPool", "Off.ReleaseToPool"}));
}

TEST_F(LifecycleTest, GetComponentCountsSubclassesAndSearchesChildrenAndParents) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* mid = SceneObject::Create("Mid", root);
    SceneObject* leaf = SceneObject::Create("Leaf", mid);
    Derived* d = leaf->AddComponent<Derived>();
    EXPECT_EQ(leaf->GetComponent<Recorder>(), d);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), d);
    // The search upwards begins at the object itself, so leaf finds its own component.
    EXPECT_EQ(leaf->GetComponentInParent<Derived>(), d);
    Recorder* top = root->AddComponent<Recorder>();
    // The nearest match wins: d on leaf hides top on root. From mid, which has no Recorder, the
    // search reaches top.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), d);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
    mid->SetActive(false);
    // With mid inactive, leaf is inactive too and d is skipped, leaving only top. Passing true
    // counts both.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(mid->GetComponentInChildren<Derived>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Derived>(true), d);
    EXPECT_EQ(leaf->GetOrAddComponent<Derived>(), d);
}

TEST_F(LifecycleTest, StartedOnceEvenWhenReenabledAcrossFrames) {
    SceneObject* go = SceneObject::Create("A");
    Recorder* r = go->AddComponent<Recorder>();
    Eng.RunFrame(0.001f);
    r->SetEnabled(false);
    r->SetEnabled(true);
    Eng.RunFrame(0.001f);
    int starts = 0;
    // Reads Trace directly instead of taking it, so the count spans both frames.
    for (auto& line : Trace) {
        starts += line == "R.Start";
    }
    EXPECT_EQ(starts, 1);
}

} // namespace
