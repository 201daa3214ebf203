#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "support/AllocationCount.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using engine::Engine;
using engine::Ref;
using engine::SceneObject;

namespace {

// The smallest engine object: nothing but what the base holds.
class Plain final : public engine::Object {
public:
    const std::string& Name() const override { return _name; }

protected:
    void DestroyNow() override {}

private:
    std::string _name = "Plain";
};

class ObjectTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    Engine Eng;
};

bool SameToken(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

TEST_F(ObjectTest, RefTakenBeforeDestructionReadsEmptyAfter) {
    SceneObject* node = SceneObject::Create("Node");
    auto* rect = node->AddComponent<engine::RectTransform>();
    Ref<SceneObject> nodeRef(node);
    Ref<engine::RectTransform> rectRef(rect);
    EXPECT_EQ(nodeRef.Get(), node);
    EXPECT_EQ(rectRef.Get(), rect);
    engine::DestroyImmediate(node);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(nodeRef.Get(), nullptr);
    EXPECT_EQ(rectRef.Get(), nullptr);
}

// An object that lived a while unreferenced, then is referred to for the first time.
TEST_F(ObjectTest, FirstRefToALongLivedObjectWorksAndExpires) {
    SceneObject* node = SceneObject::Create("Node");
    node->AddComponent<engine::RectTransform>();
    for (int i = 0; i < 3; ++i) {
        Eng.RunFrame(0.02f);
    }
    Ref<SceneObject> first(node);
    Ref<SceneObject> second(node);
    EXPECT_EQ(first.Get(), node);
    EXPECT_TRUE(SameToken(node->LifeToken(), node->LifeToken())); // one token, however often asked
    engine::Destroy(node);
    EXPECT_TRUE(first); // destroyed at the end of the frame
    Eng.RunFrame(0.02f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

// A copy has its own token whether or not the original had one, and outlives the original (and back).
TEST_F(ObjectTest, CopiesGetTheirOwnToken) {
    struct Case {
        const char* Name;
        bool RefOriginalFirst;
        bool DestroyOriginal; // else the copy goes first
    };
    for (const Case& c : {Case{"original referred to, original destroyed", true, true},
                          Case{"original referred to, copy destroyed", true, false},
                          Case{"original never referred to, original destroyed", false, true},
                          Case{"original never referred to, copy destroyed", false, false}}) {
        SCOPED_TRACE(c.Name);
        SceneObject* original = SceneObject::Create("Original");
        original->AddComponent<engine::RectTransform>();
        Ref<SceneObject> originalRef;
        if (c.RefOriginalFirst) {
            originalRef = Ref<SceneObject>(original);
        }
        SceneObject* copy = SceneObject::Instantiate(*original);
        ASSERT_NE(copy, original);
        if (!c.RefOriginalFirst) {
            originalRef = Ref<SceneObject>(original);
        }
        Ref<SceneObject> copyRef(copy);
        Ref<engine::RectTransform> copyRect(copy->GetComponent<engine::RectTransform>());
        ASSERT_TRUE(copyRect);
        EXPECT_FALSE(SameToken(original->LifeToken(), copy->LifeToken()));
        engine::DestroyImmediate(c.DestroyOriginal ? original : copy);
        EXPECT_EQ(static_cast<bool>(originalRef), !c.DestroyOriginal);
        EXPECT_EQ(static_cast<bool>(copyRef), c.DestroyOriginal);
        EXPECT_EQ(static_cast<bool>(copyRect), c.DestroyOriginal);
        engine::DestroyImmediate(c.DestroyOriginal ? copy : original);
        EXPECT_FALSE(originalRef);
        EXPECT_FALSE(copyRef);
    }
}

// A plain copy of an engine object (not through the scene) gets a fresh identity as well.
TEST_F(ObjectTest, CopyConstructedObjectHasItsOwnToken) {
    auto original = std::make_unique<Plain>();
    Ref<Plain> originalRef(original.get());
    auto copy = std::make_unique<Plain>(*original);
    Ref<Plain> copyRef(copy.get());
    EXPECT_NE(copy->InstanceId(), original->InstanceId());
    original.reset();
    EXPECT_FALSE(originalRef);
    EXPECT_EQ(copyRef.Get(), copy.get());
    *copy = Plain(); // assignment keeps the identity, and with it the token
    EXPECT_EQ(copyRef.Get(), copy.get());
    copy.reset();
    EXPECT_FALSE(copyRef);
}

// Prototypes of a template are never referred to while it is read; their instances are, later.
TEST_F(ObjectTest, PrototypeAndItsInstancesHaveSeparateLives) {
    std::shared_ptr<const engine::ViewTemplate> viewTemplate;
    {
        auto parsed = engine::ViewTemplate::Parse(
            R"({"name": "Panel", "components": {"RectTransform": {}},
                "children": [{"name": "Icon", "components": {"RectTransform": {}}}]})",
            "UI/Panel", "Panel.json");
        ASSERT_TRUE(parsed) << parsed.ErrorText();
        viewTemplate = parsed.Value();
    }
    const std::vector<const engine::RectTransform*> prototypes = viewTemplate->Prototypes<engine::RectTransform>();
    ASSERT_EQ(prototypes.size(), 2u);

    SceneObject* first = viewTemplate->Instantiate();
    Ref<engine::RectTransform> firstIcon(first->Find("Icon")->GetComponent<engine::RectTransform>());
    SceneObject* second = viewTemplate->Instantiate();
    Ref<engine::RectTransform> secondIcon(second->Find("Icon")->GetComponent<engine::RectTransform>());
    Ref<const engine::RectTransform> prototypeRef(prototypes[1]);
    ASSERT_TRUE(firstIcon);
    ASSERT_TRUE(secondIcon);
    EXPECT_NE(firstIcon.Get(), secondIcon.Get());
    EXPECT_EQ(prototypeRef.Get(), prototypes[1]);

    engine::DestroyImmediate(first);
    EXPECT_FALSE(firstIcon);
    EXPECT_TRUE(secondIcon);
    EXPECT_TRUE(prototypeRef);
    viewTemplate.reset();
    EXPECT_FALSE(prototypeRef); // the prototypes went with the template
    EXPECT_TRUE(secondIcon);    // an instance does not depend on its template
    SceneObject* third = second->Find("Icon");
    EXPECT_EQ(secondIcon.Get(), third->GetComponent<engine::RectTransform>());
    engine::DestroyImmediate(second);
    EXPECT_FALSE(secondIcon);
}

TEST_F(ObjectTest, RefsCompareByTheObjectTheyStillReach) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    const Ref<SceneObject> a1(a), a2(a), toB(b), none;
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == toB);
    EXPECT_TRUE(a1 == a);
    EXPECT_FALSE(a1 == none);
    EXPECT_TRUE(none == static_cast<SceneObject*>(nullptr));
    engine::DestroyImmediate(a);
    EXPECT_TRUE(a1 == none); // both reach nothing now
    EXPECT_TRUE(a1 == a2);
    EXPECT_TRUE(a1 == static_cast<SceneObject*>(nullptr));
    EXPECT_FALSE(a1 == toB);
    EXPECT_EQ(toB.Get(), b);
}

// An object nobody referred to costs no token: constructing and destroying it allocates nothing, and the
// first token asked for is one allocation, made once.
TEST_F(ObjectTest, ObjectNeverReferredToAllocatesNoToken) {
    if (!testsupport::AllocationCount::Available()) {
        GTEST_SKIP() << "heap allocations are counted only in the sanitizer build";
    }
    {
        // The counter sees an allocation when there is one.
        testsupport::AllocationCount probe;
        auto made = std::make_unique<int>(1);
        ASSERT_NE(made, nullptr);
        ASSERT_GE(probe.Made(), 1);
    }
    long long plainLife = -1;
    {
        testsupport::AllocationCount count;
        for (int i = 0; i < 10; ++i) {
            Plain plain;
            EXPECT_GT(plain.InstanceId(), 0);
        }
        plainLife = count.Made();
    }
    EXPECT_EQ(plainLife, 0);

    Plain referred;
    long long firstRef = -1;
    long long laterRefs = -1;
    {
        testsupport::AllocationCount count;
        Ref<Plain> ref(&referred);
        firstRef = count.Made();
        ASSERT_EQ(ref.Get(), &referred);
    }
    {
        testsupport::AllocationCount count;
        for (int i = 0; i < 10; ++i) {
            Ref<Plain> ref(&referred);
            EXPECT_TRUE(ref);
        }
        laterRefs = count.Made();
    }
    EXPECT_EQ(firstRef, 1);
    EXPECT_EQ(laterRefs, 0);
}

// Threads asking for the first token of the same objects at once all get the one token the object keeps.
TEST_F(ObjectTest, FirstTokenAskedForFromSeveralThreadsIsOneToken) {
    constexpr int kThreads = 4;
    constexpr int kObjects = 200;
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(std::make_unique<Plain>());
    }
    std::vector<std::vector<std::weak_ptr<void>>> tokens(kThreads, std::vector<std::weak_ptr<void>>(kObjects));
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) {
            }
            for (int i = 0; i < kObjects; ++i) {
                tokens[t][i] = objects[i]->LifeToken();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < kObjects; ++i) {
        const std::weak_ptr<void> kept = objects[i]->LifeToken();
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_FALSE(tokens[t][i].expired()) << "object " << i << ", thread " << t;
            EXPECT_TRUE(SameToken(tokens[t][i], kept)) << "object " << i << ", thread " << t;
        }
    }
    objects.clear();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kObjects; ++i) {
            EXPECT_TRUE(tokens[t][i].expired());
        }
    }
}

} // namespace
