/*
 * Checks how a hook given by name reaches components: through a whole subtree, on one object, or
 * from an object up to the root. The listeners write the hook and their owner's name to a shared
 * trace, so each expected list proves both who was reached and in what order. Inactive objects
 * take part unless the caller leaves them out, while a disabled component on an active object is
 * reached in either case.
 */
#include "app/MessengerThatIncludesInactiveElements.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Listeners are made by the engine without arguments, so they find the trace through this pointer.
// It is set only between SetUp and TearDown, and a hook that runs outside that span would write
// through null.
std::vector<std::string>* gTrace = nullptr;

class Listener : public engine::Component {
public:
    void AcquireFromPool() override { gTrace->push_back("acquire " + Owner()->Name()); }
    void ReleaseToPool() override { gTrace->push_back("release " + Owner()->Name()); }
};

// root ─┬─ a (inactive) ── a1
//       └─ b
class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gTrace = &Trace;
        Root->AddComponent<Listener>();
        // The second, disabled listener on the root is why "root" appears twice in the expected
        // lists.
        Root->AddComponent<Listener>()->SetEnabled(false);
        A->AddComponent<Listener>();
        A1->AddComponent<Listener>();
        B->AddComponent<Listener>();
        A->SetActive(false);
    }
    void TearDown() override { gTrace = nullptr; }

    // Declaration order matters: the engine has to exist before the first object is created, and
    // each parent before its children.
    engine::Engine Eng;
    std::vector<std::string> Trace;
    engine::SceneObject* Root = engine::SceneObject::Create("root");
    engine::SceneObject* A = engine::SceneObject::Create("a", Root);
    engine::SceneObject* A1 = engine::SceneObject::Create("a1", A);
    engine::SceneObject* B = engine::SceneObject::Create("b", Root);
};

using Messenger = MessengerThatIncludesInactiveElements;

TEST_F(MessengerTest, SendMessageToAllReachesTheSubtreeInHierarchyOrder) {
    Messenger::SendMessageToAll(Root, "AcquireFromPool", true);
    EXPECT_EQ(Trace,
              (std::vector<std::string>{"acquire root", "acquire root", "acquire a", "acquire a1", "acquire b"}));
}

// Only "a" was switched off, but a1 below it is skipped with it. The target may be given as a
// component as well as an object.
TEST_F(MessengerTest, WithoutIncludeInactiveInactiveObjectsAreSkipped) {
    Messenger::SendMessageToAll(Root->GetComponent<Listener>(), "ReleaseToPool", false);
    EXPECT_EQ(Trace, (std::vector<std::string>{"release root", "release root", "release b"}));
}

TEST_F(MessengerTest, BroadcastReachesOnlyTheObjectsOwnComponents) {
    Messenger::BroadcastToAll(A, "ReleaseToPool");
    EXPECT_EQ(Trace, (std::vector<std::string>{"release a"}));
}

TEST_F(MessengerTest, UpwardsGoesFromTheObjectToTheRoot) {
    Messenger::SendMessageUpwardsToAll(A1, "AcquireFromPool");
    EXPECT_EQ(Trace, (std::vector<std::string>{"acquire a1", "acquire a", "acquire root", "acquire root"}));
}

TEST_F(MessengerTest, ANameNoComponentAnswersDoesNothing) {
    Messenger::SendMessageToAll(Root, "OnPush", true);
    // Hook names are case-sensitive, so the lower-case spelling finds nothing.
    Messenger::InvokeIfExists(B->GetComponent<Listener>(), "acquirefrompool");
    Messenger::InvokeIfExists(nullptr, "AcquireFromPool");
    EXPECT_TRUE(Trace.empty());
    Messenger::InvokeIfExists(B->GetComponent<Listener>(), "AcquireFromPool");
    EXPECT_EQ(Trace, (std::vector<std::string>{"acquire b"}));
}

class SelfDestroyer : public engine::Component {
public:
    void ReleaseToPool() override {
        gTrace->push_back("destroyer");
        engine::Object::DestroyImmediate(Owner()->Parent()->Find("b"));
    }
};

TEST_F(MessengerTest, AHookThatDestroysAnotherTargetIsSafe) {
    // At index 0 this object comes before "b", so "b" is destroyed after the send began but before
    // its turn. The walk has to check that a target still exists before it calls it.
    engine::SceneObject::Create("first", Root)->SetSiblingIndex(0);
    Root->Find("first")->AddComponent<SelfDestroyer>();
    Messenger::SendMessageToAll(Root, "ReleaseToPool", false);
    EXPECT_EQ(Trace, (std::vector<std::string>{"release root", "release root", "destroyer"}));
}

} // namespace
