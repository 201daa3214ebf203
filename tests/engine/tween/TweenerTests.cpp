/*
 * Tests the components that move, scale, rotate, fade or tint their scene object while they are
 * enabled. Each test sets the public fields and, except for the copy test, then activates the
 * object and steps frames. The enabled flag doubles as the running state: disabling pauses, a
 * one-shot run disables itself on finishing, and enabling continues from the stored progress
 * unless ResetToBeginning is called first.
 */
#include "engine/tween/Tweener.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/HandlerRegistry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::SceneObject;
using engine::TweenerStyle;
using engine::Vector3;

namespace {

// Exposes a handler registry from the tweened object, which lets a tweener call handlers by name
// when it finishes.
class HandlerHost : public engine::Component, public engine::IHandlerTarget {
public:
    engine::HandlerRegistry& Handlers() override { return Registry; }
    engine::HandlerRegistry Registry;
};

class TweenerTest : public ::testing::Test {
protected:
    TweenerTest() {
        Node->SetActive(false); // set up before the components wake, as a template would be
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    // These initializers run in declaration order before the constructor body. The engine must
    // exist before an object is created, and Node before a component is added to it.
    SceneObject* Node = SceneObject::Create("Popup");
    engine::Transform* T = Node->AddComponent<engine::Transform>();
};

TEST_F(TweenerTest, PlaysWhileEnabledAndFinishesOnceWithItsHandlers) {
    auto* host = Node->AddComponent<HandlerHost>();
    std::vector<std::string> calls;
    host->Registry.Register("OnClose", [&](int arg) { calls.push_back("OnClose " + std::to_string(arg)); });
    auto* rise = Node->AddComponent<engine::PositionTweener>();
    rise->From = {0, 0, 0};
    rise->To = {0, 100, 0};
    rise->Duration = 1;
    // The integer is passed on to the handler, which is why the call is logged as "OnClose 3".
    rise->FinishedHandlers = {{"OnClose", 3, true}};
    rise->Finished.AddListener([&](engine::Tweener&) { calls.push_back("code"); });
    Node->SetActive(true);
    Eng.RunFrames(2, 0.25f);
    EXPECT_NEAR(T->LocalPosition().y, 50.0f, 1e-4f);
    // The half second spent disabled adds no progress, so the two frames after enabling bring it
    // from 50 to exactly 100.
    rise->SetEnabled(false); // pauses
    Eng.RunFrames(2, 0.25f);
    EXPECT_NEAR(T->LocalPosition().y, 50.0f, 1e-4f);
    rise->SetEnabled(true);
    Eng.RunFrames(2, 0.25f);
    EXPECT_EQ(T->LocalPosition().y, 100.0f);
    EXPECT_FALSE(rise->Enabled());
    // Listeners added in code run before the handlers called by name.
    EXPECT_EQ(calls, (std::vector<std::string>{"code", "OnClose 3"}));
}

TEST_F(TweenerTest, ResetToBeginningShowsTheStartAndTheDelayAppliesAgain) {
    auto* scale = Node->AddComponent<engine::ScaleTweener>();
    scale->From = {0, 0, 0};
    scale->To = {1, 1, 1};
    scale->Duration = 0.5f;
    // Not a multiple of the frame time, so one frame falls inside the delay and the next crosses
    // its end. At 0.5 s, 0.2 s of the 0.5 s duration have run, giving 0.4.
    scale->StartDelay = 0.3f;
    Node->SetActive(true);
    // A value outside the From to To range, so a write of the start value during the delay would
    // be noticed.
    T->SetLocalScale({3, 3, 3});
    Eng.RunFrame(0.25f);
    EXPECT_EQ(T->LocalScale(), (Vector3{3, 3, 3})); // untouched during the delay
    Eng.RunFrame(0.25f);
    EXPECT_NEAR(T->LocalScale().x, 0.4f, 1e-5f); // 0.2 s past the delay
    Eng.RunFrames(2, 0.25f);
    EXPECT_EQ(T->LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(scale->Enabled());

    // Writes From immediately, without waiting for the delay. The tweener had disabled itself, so
    // PlayForward is needed to run it again.
    scale->ResetToBeginning();
    EXPECT_EQ(T->LocalScale(), (Vector3{0, 0, 0}));
    scale->PlayForward();
    Eng.RunFrame(0.25f);
    EXPECT_EQ(T->LocalScale(), (Vector3{0, 0, 0})); // the delay again
    Eng.RunFrame(0.25f);
    EXPECT_NEAR(T->LocalScale().x, 0.4f, 1e-5f);
}

TEST_F(TweenerTest, AFinishedTweenerEnabledWithoutAResetEndsAtOnce) {
    auto* scale = Node->AddComponent<engine::ScaleTweener>();
    scale->From = {0, 0, 0};
    scale->To = {2, 2, 2};
    scale->Duration = 0.25f;
    int finished = 0;
    scale->Finished.AddListener([&](engine::Tweener&) { ++finished; });
    Node->SetActive(true);
    Eng.RunFrame(0.25f);
    // Moves the scale away from the end value, so the check below proves it is written anew.
    // Progress is still at the end, so the next frame finishes at once and notifies a second time.
    T->SetLocalScale({0, 0, 0});
    scale->SetEnabled(true);
    Eng.RunFrame(0.25f);
    EXPECT_EQ(T->LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(finished, 2);
}

TEST_F(TweenerTest, ReverseLoopAndPingPong) {
    auto* loop = Node->AddComponent<engine::RotationTweener>();
    loop->To = {0, 0, 360};
    loop->Duration = 1;
    loop->Style = TweenerStyle::Loop;
    Node->SetActive(true);
    // 1.25 s wraps round to 0.25, a quarter of 360 degrees. A looping tweener does not disable
    // itself.
    Eng.RunFrames(5, 0.25f);
    EXPECT_NEAR(T->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_TRUE(loop->Enabled());

    loop->Style = TweenerStyle::PingPong;
    // Without this, the ping-pong run would start from the progress left by the loop.
    loop->ResetToBeginning();
    Eng.RunFrames(6, 0.25f); // up to 1 and back down half way
    EXPECT_NEAR(T->LocalEulerAngles().z, 180.0f, 1e-3f);
    EXPECT_FALSE(loop->IsForward());

    loop->Style = TweenerStyle::Once;
    loop->PlayReverse();
    // Four frames make one full duration, enough to reach the From end from any progress. A
    // one-shot run in reverse finishes there and disables itself.
    Eng.RunFrames(4, 0.25f);
    EXPECT_EQ(T->LocalEulerAngles().z, 0.0f);
    EXPECT_FALSE(loop->Enabled());
}

TEST_F(TweenerTest, AlphaPrefersTheCanvasGroupOtherwiseTheGraphicsWithChildren) {
    auto* graphic = Node->AddComponent<engine::Graphic>();
    SceneObject* child = SceneObject::Create("Label", Node);
    auto* childGraphic = child->AddComponent<engine::Graphic>();
    auto* fade = Node->AddComponent<engine::AlphaTweener>();
    fade->From = 1;
    fade->To = 0;
    fade->Duration = 1;
    // Lets the fade reach the graphic on the child object as well as the one on its own.
    fade->IncludeChildren = true;
    Node->SetActive(true);
    Eng.RunFrames(2, 0.25f);
    EXPECT_NEAR(graphic->Alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(childGraphic->Alpha(), 0.5f, 1e-5f);

    auto* group = Node->AddComponent<engine::CanvasGroup>();
    // Sample applies a given progress directly, without a frame: 1 - 0.25 = 0.75. The group was
    // added after the fade had already driven the graphics, and it still takes over.
    fade->Sample(0.25f);
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-5f);
    EXPECT_NEAR(graphic->Alpha(), 0.5f, 1e-5f); // the group takes it from now on
}

TEST_F(TweenerTest, ColourAndCurveAndRealTime) {
    auto* graphic = Node->AddComponent<engine::Graphic>();
    auto* tint = Node->AddComponent<engine::ColorTweener>();
    tint->From = engine::Color::Black();
    tint->To = engine::Color::White();
    tint->Duration = 1;
    tint->Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tint->IgnoreTimeScale = true;
    engine::Time::SetTimeScale(0);
    Node->SetActive(true);
    Eng.RunFrame(0.25f);
    // The curve at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625, and black to white makes red equal
    // to it. With the time scale at 0, only IgnoreTimeScale lets the tweener advance.
    EXPECT_NEAR(graphic->GetColor().r, 0.15625f, 1e-5f);
}

TEST_F(TweenerTest, CopiesCarryTheSettings) {
    auto* fade = Node->AddComponent<engine::AlphaTweener>();
    fade->From = 0.2f;
    fade->StartDelay = 0.3f;
    fade->FinishedHandlers = {{"OnClose", 0, false}};
    // The clone has its own tweener, which must carry over the plain values and the handler list
    // alike.
    SceneObject* copy = SceneObject::Instantiate(*Node);
    auto* copied = copy->GetComponent<engine::AlphaTweener>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->From, 0.2f);
    EXPECT_EQ(copied->StartDelay, 0.3f);
    EXPECT_EQ(copied->FinishedHandlers.size(), 1u);
}

} // namespace
