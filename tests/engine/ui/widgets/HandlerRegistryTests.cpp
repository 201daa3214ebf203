/*
 * Checks how a named handler is registered, found and called. A view fills its own registry when
 * it wakes, and InvokeHandler starts at a node and climbs towards the root until a target has the
 * name. Its result tells whether a handler ran to its end; a missing or throwing one is logged
 * instead of reaching the caller.
 */
#include "engine/ui/widgets/HandlerRegistry.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::HandlerRegistry;
using engine::InvokeHandler;
using engine::SceneObject;

namespace {

// Stands for a view class: it registers its handlers when it wakes.
class FakeView : public engine::Component, public engine::IHandlerTarget {
public:
    HandlerRegistry& Handlers() override { return _handlers; }
    std::vector<std::string> Calls;

    void OnClickClose() { Calls.push_back("close"); }
    void OnClickNextStep(int step) { Calls.push_back("next" + std::to_string(step)); }

protected:
    // The registrations bind this instance, so each view has to make its own.
    void Awake() override {
        _handlers.Register("OnClickClose", this, &FakeView::OnClickClose);
        // Lookup goes by this string, which need not match the method's name.
        _handlers.Register("OnClick_NextStep", this, &FakeView::OnClickNextStep);
    }

private:
    HandlerRegistry _handlers;
};

class HandlerRegistryTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    engine::Engine Eng;
};

TEST_F(HandlerRegistryTest, NearestTargetWithTheNameAnswers) {
    auto* page = SceneObject::Create("Page");
    auto* pageView = page->AddComponent<FakeView>();
    auto* item = SceneObject::Create("Item", page);
    auto* itemView = item->AddComponent<FakeView>();
    auto* button = SceneObject::Create("Button", item);
    // Leaves the item with just the step handler, so the two calls below end at different views.
    itemView->Handlers().Unregister("OnClickClose");

    EXPECT_TRUE(InvokeHandler(button, "OnClick_NextStep", 3));
    // The handler takes no parameter, so the 99 is dropped.
    EXPECT_TRUE(InvokeHandler(button, "OnClickClose", 99)); // the item lacks it: the page answers
    EXPECT_EQ(itemView->Calls, (std::vector<std::string>{"next3"}));
    EXPECT_EQ(pageView->Calls, (std::vector<std::string>{"close"}));
    EXPECT_EQ(engine::FindHandlerTarget(button, "OnClick_NextStep"), itemView);
}

TEST_F(HandlerRegistryTest, MissingHandlerWarnsAndReportsFalse) {
    auto* page = SceneObject::Create("Page");
    page->AddComponent<FakeView>();
    auto* button = SceneObject::Create("Button", page);
    EXPECT_FALSE(InvokeHandler(button, "OnClickNothing", 0));
    // The warning gives the caller's full path, which tells which button in the tree has the wrong
    // name.
    EXPECT_TRUE(Log.HasWarning("no handler 'OnClickNothing' above 'Page/Button'"));
}

TEST_F(HandlerRegistryTest, ThrowingHandlerIsLoggedNotPropagated) {
    auto* page = SceneObject::Create("Page");
    page->AddComponent<FakeView>()->Handlers().Register("Bad", [] { throw std::runtime_error("broken"); });
    // The handler was found, yet the result is false because it threw. The exception text goes
    // into the error log.
    EXPECT_FALSE(InvokeHandler(page, "Bad", 0));
    EXPECT_TRUE(Log.HasError("handler 'Bad' called from 'Page' failed: broken"));
}

TEST_F(HandlerRegistryTest, InstantiatedViewRegistersItsOwnHandlers) {
    auto* original = SceneObject::Create("View");
    auto* originalView = original->AddComponent<FakeView>();
    SceneObject::Create("Button", original);
    // The copy wakes by itself and registers its own methods, so its button reaches the copy's
    // view.
    SceneObject* copy = SceneObject::Instantiate(*original);
    auto* copyView = copy->GetComponent<FakeView>();
    EXPECT_TRUE(InvokeHandler(copy->Find("Button"), "OnClickClose", 0));
    EXPECT_EQ(copyView->Calls.size(), 1u);
    EXPECT_TRUE(originalView->Calls.empty()) << "a copied registration would have called the original";
}

TEST_F(HandlerRegistryTest, RegisteringAgainReplaces) {
    HandlerRegistry registry;
    int seen = 0;
    registry.Register("H", [&](int v) { seen = v; });
    // The later registration under a name wins, so 4 arrives as -4 and the first handler is not
    // called.
    registry.Register("H", [&](int v) { seen = -v; });
    EXPECT_TRUE(registry.Invoke("H", 4));
    EXPECT_EQ(seen, -4);
    EXPECT_FALSE(registry.Invoke("Other", 1));
    // Copying a registry gives an empty one. The handlers are bound to the original's objects, and
    // a copied view would otherwise call into the view it came from.
    HandlerRegistry copy(registry);
    EXPECT_FALSE(copy.Has("H"));
}

} // namespace
