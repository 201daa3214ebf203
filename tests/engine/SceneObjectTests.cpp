/*
 * Checks the object tree: lookup by path, name and type, sibling order, changes of parent,
 * copying, scene unloading, and the hooks sent when objects are shown or hidden. Each test has its
 * own engine, and Create places objects in that engine's active scene, so engine-wide searches see
 * only what the test made. Two small components make the effects visible, one by holding data and
 * a reference that copying must carry over, the other by counting its hooks.
 */
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "support/AllocationCount.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

using engine::Engine;
using engine::SceneObject;

namespace {

class Counter : public engine::Component {
public:
    int Value = 0;
    SceneObject* Target = nullptr; // remapped into the copy when it points inside the copied tree
    int Awakes = 0;
    // Runs on the copy. Remap answers the counterpart of an object inside the copied tree and
    // hands back other pointers unchanged, so a target outside the tree stays shared.
    void RemapReferences(const engine::CloneMap& map) override { Target = map.Remap(Target); }

protected:
    void Awake() override { Awakes++; }
};

// Counts the enable and disable hooks it gets; when `Then` is set, its OnEnable activates that object too.
class Switch : public engine::Component {
public:
    int Enables = 0;
    int Disables = 0;
    SceneObject* Then = nullptr;

protected:
    void OnEnable() override {
        // Counted before the nested activation, so this hook is on record even while the inner
        // change is running.
        ++Enables;
        if (Then) {
            Then->SetActive(true);
        }
    }
    void OnDisable() override { ++Disables; }
};

using testsupport::AllocationCount;

class SceneObjectTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    Engine Eng;
};

std::vector<std::string> ChildNames(SceneObject* node) {
    std::vector<std::string> names;
    for (int i = 0; i < node->ChildCount(); ++i) {
        names.push_back(node->Child(i)->Name());
    }
    return names;
}

TEST_F(SceneObjectTest, FindByPathIncludesInactiveAndMissesCleanly) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* a = SceneObject::Create("a", root);
    SceneObject* b = SceneObject::Create("b", a);
    SceneObject* c = SceneObject::Create("c", b);
    b->SetActive(false);
    // The path starts below the object it is asked of, so "Root" is not part of it, whereas Path()
    // does begin with the root's name.
    EXPECT_EQ(root->Find("a/b/c"), c);
    EXPECT_EQ(root->Find("a/b"), b);
    EXPECT_EQ(root->Find("a/x/c"), nullptr);
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(c->Path(), "Root/a/b/c");
}

TEST_F(SceneObjectTest, FindByNameSeesOnlyActiveObjectsOfLoadedScenes) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* hidden = SceneObject::Create("Target", root);
    hidden->SetActive(false);
    EXPECT_EQ(SceneObject::FindByName("Target"), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(SceneObject::FindByName("Target"), hidden);
    // A name with slashes is taken as a path that starts at a root object.
    EXPECT_EQ(SceneObject::FindByName("Root/Target"), hidden);
    SceneObject* kept = SceneObject::Create("Kept");
    kept->KeepAcrossLoads();
    EXPECT_EQ(SceneObject::FindByName("Kept"), kept);
}

TEST_F(SceneObjectTest, SiblingOrderMoves) {
    SceneObject* root = SceneObject::Create("Root");
    for (const char* name : {"a", "b", "c", "d"}) {
        SceneObject::Create(name, root);
    }
    root->Find("a")->SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "c", "d", "a"}));
    // The object is taken out and put in at index 0, so the ones that stood before it move back by
    // one and keep their order.
    root->Find("d")->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"d", "b", "c", "a"}));
    root->Find("c")->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"c", "d", "b", "a"}));
    EXPECT_EQ(root->Find("b")->SiblingIndex(), 2);
}

TEST_F(SceneObjectTest, SetParentMovesAndRefusesACycle) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b", a);
    SceneObject* other = SceneObject::Create("other");
    other->SetActive(false);
    b->SetParent(other);
    EXPECT_EQ(b->Parent(), other);
    EXPECT_EQ(a->ChildCount(), 0);
    // b is still active itself; only its new parent makes it count as inactive.
    EXPECT_FALSE(b->ActiveInHierarchy());
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), b);
    // The tree is now other, b, a from the top down, so this call would close a loop. It has to be
    // refused with an error and leave b where it was.
    b->SetParent(a); // a is now under b
    EXPECT_TRUE(Log.HasError("own descendant"));
    EXPECT_EQ(b->Parent(), other);
    a->SetParent(nullptr);
    EXPECT_EQ(a->Parent(), nullptr);
    // As a root again, a no longer lies below the inactive object, so it is active without a
    // SetActive call.
    EXPECT_TRUE(a->ActiveInHierarchy());
}

TEST_F(SceneObjectTest, InstantiateCopiesTheSubtreeWithComponentsAndRemapsInnerReferences) {
    SceneObject* original = SceneObject::Create("View");
    SceneObject* label = SceneObject::Create("Label", original);
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* off = SceneObject::Create("Off", original);
    // Switched off before its component is added, so that component's Awake does not run, and
    // neither does the one in the copy.
    off->SetActive(false);
    Counter* counter = original->AddComponent<Counter>();
    counter->Value = 7;
    counter->Target = label;
    Counter* outer = label->AddComponent<Counter>();
    outer->Target = outside;
    off->AddComponent<Counter>();

    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* copy = SceneObject::Instantiate(*original, parent);
    // The copy is used through its pointer from here on, so a wrong result has to end the test at
    // once.
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(ChildNames(copy), (std::vector<std::string>{"Label", "Off"}));
    Counter* copied = copy->GetComponent<Counter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, counter);
    EXPECT_EQ(copied->Value, 7);
    EXPECT_EQ(copied->Target, copy->Find("Label"));
    // The target lies outside the copied tree, so the copy refers to the same object as the
    // original does.
    EXPECT_EQ(copy->Find("Label")->GetComponent<Counter>()->Target, outside);
    EXPECT_EQ(copied->Awakes, counter->Awakes + 1); // copied data, then woken as a new component
    EXPECT_FALSE(copy->Find("Off")->ActiveSelf());
    EXPECT_EQ(copy->Find("Off")->GetComponent<Counter>()->Awakes, 0);
    EXPECT_NE(copied->InstanceId(), counter->InstanceId());
}

TEST_F(SceneObjectTest, UnloadingASceneKeepsOnlyObjectsKeptAcrossLoads) {
    // Taken before the switch, since ActiveScene() answers the new scene afterwards.
    engine::Scene* first = Eng.ActiveScene();
    SceneObject* keep = SceneObject::Create("Keep");
    SceneObject* keepChild = SceneObject::Create("Child", keep);
    SceneObject* drop = SceneObject::Create("Drop");
    // A raw pointer would dangle once the scene is unloaded, while this reference turns false when
    // its object is destroyed.
    engine::Ref<SceneObject> dropRef(drop);
    keepChild->KeepAcrossLoads(); // keeps its root
    EXPECT_TRUE(keep->KeptAcrossLoads());
    engine::Scene* next = Eng.CreateScene("Lobby");
    // The new scene becomes active before the old one goes, so there is an active scene
    // throughout.
    Eng.SetActiveScene(next);
    Eng.UnloadScene(first);
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(SceneObject::FindByName("Keep"), keep);
    EXPECT_EQ(Eng.ActiveScene(), next);
    EXPECT_EQ(SceneObject::Create("New")->GetScene(), next);
}

TEST_F(SceneObjectTest, FindObjectsOfTypeCountsSubclassesAcrossScenes) {
    struct Special : Counter {};
    SceneObject::Create("a")->AddComponent<Counter>();
    SceneObject* b = SceneObject::Create("b");
    b->AddComponent<Special>();
    b->KeepAcrossLoads();
    SceneObject* c = SceneObject::Create("c");
    c->AddComponent<Counter>();
    c->SetActive(false);
    // The plain Counter on a and the Special on b make two. The one on the inactive c is the
    // third, found only when inactive objects are included.
    EXPECT_EQ(Eng.FindObjectsOfType<Counter>().size(), 2u);
    EXPECT_EQ(Eng.FindObjectsOfType<Counter>(true).size(), 3u);
    // The match goes one way: a Special is a Counter, but a plain Counter is not a Special.
    EXPECT_EQ(Eng.FindObjectsOfType<Special>().size(), 1u);
}

// Below an inactive object nothing counts as active, however deep; what an inactive object's subtree holds is
// found only when inactive objects are asked for, in the same depth-first order.
TEST_F(SceneObjectTest, ActiveSearchesSkipWhatLiesBelowAnInactiveObject) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* hidden = SceneObject::Create("hidden", root);
    // The inner call runs first, so the chain is root, hidden, middle, deep, which puts the
    // component two levels below the object that gets switched off.
    SceneObject* deep = SceneObject::Create("deep", SceneObject::Create("middle", hidden));
    SceneObject* shown = SceneObject::Create("shown", root);
    auto* first = root->AddComponent<Counter>();
    auto* deepCounter = deep->AddComponent<Counter>();
    auto* last = shown->AddComponent<Counter>();
    auto* gone = shown->AddComponent<Counter>();
    // Destroyed at once rather than at the end of a frame, so each search below has to leave it
    // out although its object stays active.
    engine::DestroyImmediate(gone);
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Counter>(), (std::vector<Counter*>{first, last}));
    EXPECT_EQ(Eng.FindObjectsOfType<Counter>(), (std::vector<Counter*>{first, last}));
    // deepCounter comes between the others because the walk finishes the subtree of hidden before
    // it goes on to its next sibling, shown.
    EXPECT_EQ(root->GetComponentsInChildren<Counter>(true), (std::vector<Counter*>{first, deepCounter, last}));
    hidden->SetActive(true);
    // This time only the leaf itself is inactive and everything above it is active, so the search
    // must also test the last object on the way down.
    deep->SetActive(false);
    EXPECT_EQ(Eng.FindObjectsOfType<Counter>(), (std::vector<Counter*>{first, last}));
    deep->SetActive(true);
    EXPECT_EQ(Eng.FindObjectsOfType<Counter>(), (std::vector<Counter*>{first, deepCounter, last}));
}

// Showing and hiding a subtree whose components only take the hooks costs no heap allocation once the engine
// has seen a change of that size, however often it repeats.
TEST_F(SceneObjectTest, ActivationChangesWithoutAllocatingHooksAllocateNothing) {
    if (!AllocationCount::Available()) {
        GTEST_SKIP() << "heap allocations are counted only in the sanitizer build";
    }
    // Shaped like a list's item view: rectangles with a hook-taking component on each.
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<engine::RectTransform>();
    SceneObject* view = SceneObject::Create("View", root);
    view->AddComponent<engine::RectTransform>();
    // The view's own component comes first, and the loop adds one for each part, so all four have
    // to get their hooks in each change.
    std::vector<Switch*> switches{view->AddComponent<Switch>()};
    for (const char* name : {"Icon", "Label", "Badge"}) {
        SceneObject* part = SceneObject::Create(name, view);
        part->AddComponent<engine::RectTransform>();
        switches.push_back(part->AddComponent<Switch>());
    }
    view->SetActive(false); // warm: the engine's lists reach the size of this change
    view->SetActive(true);
    {
        // The counter sees an allocation when there is one.
        AllocationCount probe;
        std::vector<SceneObject*> grown;
        // Reserving forces one allocation, which proves that the counter works; without that, a
        // count of 0 below would mean nothing. Reading data() afterwards keeps the storage in use,
        // as a compiler may drop an allocation that is not.
        grown.reserve(64);
        ASSERT_NE(grown.data(), nullptr);
        ASSERT_GE(probe.Made(), 1);
    }
    long long made = 0;
    {
        AllocationCount count;
        for (int i = 0; i < 100; ++i) {
            view->SetActive(false);
            view->SetActive(true);
        }
        // The number is taken out while the counter lives, so that nothing the expectations below
        // allocate is included.
        made = count.Made();
    }
    EXPECT_EQ(made, 0);
    for (Switch* s : switches) {
        // One enable from being added while active, one from the warm-up and 100 from the loop
        // make 102. The disables lack the first of these and come to 101.
        EXPECT_EQ(s->Enables, 102) << s->Owner()->Name();
        EXPECT_EQ(s->Disables, 101) << s->Owner()->Name();
    }
}

// A hook that activates another tree in the middle of a change: both trees come out whole, and the nodes of the
// outer change after the one whose hook ran still get their hooks.
TEST_F(SceneObjectTest, AHookMayActivateAnotherTreeDuringAChange) {
    SceneObject* other = SceneObject::Create("Other");
    std::vector<Switch*> inner;
    SceneObject* parent = other;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        // Each object becomes the parent of the next, so the inner tree is a chain five levels
        // deep below Other, and the nested change has to run through all of them.
        parent = SceneObject::Create(name, parent);
        inner.push_back(parent->AddComponent<Switch>());
    }
    other->SetActive(false);
    SceneObject* view = SceneObject::Create("View");
    // Hidden before its children exist, so their components have had no enable yet and a count of
    // 1 later belongs to this change alone.
    view->SetActive(false);
    Switch* first = SceneObject::Create("First", view)->AddComponent<Switch>();
    // First stands before its siblings, so its hook starts the inner change while Second and Third
    // are still waiting for theirs.
    first->Then = other;
    std::vector<Switch*> later;
    for (const char* name : {"Second", "Third"}) {
        later.push_back(SceneObject::Create(name, view)->AddComponent<Switch>());
    }

    for (Switch* s : inner) {
        // These components were enabled when added and disabled when their root was hidden, so
        // their counts have to go back to zero first.
        s->Enables = s->Disables = 0; // counted from the change on
    }
    view->SetActive(true);
    EXPECT_EQ(first->Enables, 1);
    for (Switch* s : later) {
        EXPECT_EQ(s->Enables, 1) << s->Owner()->Name();
    }
    for (Switch* s : inner) {
        EXPECT_TRUE(s->Owner()->ActiveInHierarchy()) << s->Owner()->Name();
        // Exactly one hook each: the inner change must neither skip a level of the chain nor be
        // repeated when the outer change resumes.
        EXPECT_EQ(s->Enables, 1) << s->Owner()->Name();
    }
    // The next change starts clean: hiding the view leaves the other tree shown.
    view->SetActive(false);
    for (Switch* s : later) {
        EXPECT_EQ(s->Disables, 1) << s->Owner()->Name();
    }
    for (Switch* s : inner) {
        // The other tree was shown by a hook but does not lie below the view. A disable here would
        // mean that objects of the inner change were still listed for this one.
        EXPECT_EQ(s->Disables, 0) << s->Owner()->Name();
    }
}

} // namespace
