/*
 * Checks the TransformExtensions helpers against a live engine, building small object trees in
 * code and reading the results back from the components. The playback tests share one page whose
 * alpha is driven by a clip; they step frames of 0.125 s, so the alpha tells how far the clip has
 * run. The other tests cover name search, resets, rotation, layers and animator lookups. Bad
 * input, such as null, an unknown name or a layer out of range, is expected to leave things as
 * they are, with a log line in some cases.
 */
#include "app/TransformExtensions.h"

#include "app/RenderLayer.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::SceneObject;
using engine::Vector3;

// Compares each axis with a small tolerance, since values that pass through rotations pick up
// rounding errors.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class TransformExtensionsTest : public ::testing::Test {
protected:
    engine::Engine _engine;
    testsupport::LogCapture _log;
};

TEST_F(TransformExtensionsTest, GetChildTriesTheNodeItselfFirstThenEachSubtreeInOrder) {
    // Item
    //   A
    //     Item      (deep, under the first child)
    //   Item        (second child)
    SceneObject* root = SceneObject::Create("Item");
    SceneObject* a = SceneObject::Create("A", root);
    SceneObject* deep = SceneObject::Create("Item", a);
    SceneObject* second = SceneObject::Create("Item", root);
    SceneObject* hidden = SceneObject::Create("Hidden", second);
    hidden->SetActive(false);
    const engine::Transform* rootTransform = root->AddComponent<engine::Transform>();

    EXPECT_EQ(TransformExtensions::GetChild(root, "Item"), root);
    EXPECT_EQ(TransformExtensions::GetChild(a, "Item"), deep);
    // Inactive objects are searched as well, and the search goes on to the second child after the
    // whole subtree of A has given no match.
    EXPECT_EQ(TransformExtensions::GetChild(root, "Hidden"), hidden);
    // Names are compared with case: "item" does not match "Item".
    EXPECT_EQ(TransformExtensions::GetChild(root, "item"), nullptr);
    EXPECT_EQ(TransformExtensions::GetChild(root, "Nope"), nullptr);
    // The cast picks the SceneObject overload; a bare nullptr would fit the Transform one just as
    // well.
    EXPECT_EQ(TransformExtensions::GetChild(static_cast<SceneObject*>(nullptr), "Item"), nullptr);
    EXPECT_EQ(TransformExtensions::GetChild(rootTransform, "Item"), root);
    (void)second;
}

// Builds a clip whose alpha rises evenly from 0 to 1 over its length, so alpha equals time divided
// by length: 0.125 s into a 0.5 s clip gives 0.25.
engine::ClipPtr FadeClip(const std::string& name, float length, engine::WrapMode wrap) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->Name = name;
    clip->Length = length;
    clip->Wrap = wrap;
    clip->Curves = {{"", engine::AnimatedProperty::GroupAlpha, engine::AnimationCurve::Linear(0, 0, length, 1)}};
    return clip;
}

class PlayTest : public TransformExtensionsTest {
protected:
    PlayTest() {
        // With automatic play off, a clip moves only when a test starts it through Play.
        _player->PlayAutomatically = false;
        _player->AddClip(FadeClip("Open", 0.5f, engine::WrapMode::Once));
        _player->AddClip(FadeClip("Pulse", 0.5f, engine::WrapMode::Loop));
        _group->SetAlpha(0);
    }

    // These initializers run in declaration order, after the base fixture has built the engine and
    // before the constructor body. The components need the node, and the body needs the
    // components, so the order matters.
    SceneObject* _node = SceneObject::Create("Page");
    engine::CanvasGroup* _group = _node->AddComponent<engine::CanvasGroup>();
    engine::Animation* _player = _node->AddComponent<engine::Animation>();
    int _calls = 0;
};

TEST_F(PlayTest, WithTimeScaleItOnlyStartsTheClipInScaledTime) {
    engine::Time::SetTimeScale(0);
    engine::RoutineHandle handle =
        _engine.StartRoutine(TransformExtensions::Play(_player, "Open", true, [this] { _calls++; }));
    // In this mode the routine ends within StartRoutine, before any frame has run. The player is
    // left to carry the clip on, and the callback is not used.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(_player->IsPlaying("Open"));
    // Eight frames make 1 s, twice the clip's length, so a clip that ignored the time scale would
    // have finished by now.
    _engine.RunFrames(8, 0.125f);
    EXPECT_EQ(_group->Alpha(), 0.0f); // paused: the clip does not move
    EXPECT_TRUE(_player->IsPlaying("Open"));
    EXPECT_EQ(_calls, 0);
}

TEST_F(PlayTest, WithoutTimeScaleItRunsInRealTimeAndCallsBackAFrameAfterTheEnd) {
    engine::Time::SetTimeScale(0);
    engine::RoutineHandle handle =
        _engine.StartRoutine(TransformExtensions::Play(_player, "Open", false, [this] { _calls++; }));
    // One frame is a quarter of the 0.5 s clip, so alpha goes 0.25, then 0.75 after three frames
    // and 1 after four. The clip stops on the fourth frame, and the callback comes on the fifth.
    // Since 0.125 is exact in binary, the sum meets the length without rounding.
    _engine.RunFrame(0.125f);
    EXPECT_FLOAT_EQ(_group->Alpha(), 0.25f);
    _engine.RunFrames(2, 0.125f);
    EXPECT_FLOAT_EQ(_group->Alpha(), 0.75f);
    _engine.RunFrame(0.125f);
    EXPECT_FLOAT_EQ(_group->Alpha(), 1.0f);
    EXPECT_FALSE(_player->IsPlaying("Open"));
    EXPECT_EQ(_calls, 0);
    _engine.RunFrame(0.125f);
    EXPECT_EQ(_calls, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(PlayTest, ALoopingClipStartsAgainAndNeverCompletes) {
    engine::Time::SetTimeScale(0);
    engine::RoutineHandle handle =
        _engine.StartRoutine(TransformExtensions::Play(_player, "Pulse", false, [this] { _calls++; }));
    _engine.RunFrames(4, 0.125f); // reaches the length: back to 0
    // The fifth frame is the first of the second round: 0.125 s past the restart, so alpha is 0.25
    // again.
    _engine.RunFrame(0.125f);
    EXPECT_FLOAT_EQ(_group->Alpha(), 0.25f);
    _engine.RunFrames(10, 0.125f);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(_calls, 0);
}

TEST_F(PlayTest, AMissingClipOrPlayerEndsWithoutACall) {
    engine::RoutineHandle missing =
        _engine.StartRoutine(TransformExtensions::Play(_player, "Close", false, [this] { _calls++; }));
    EXPECT_TRUE(_log.HasWarning("Close"));
    engine::RoutineHandle none = _engine.StartRoutine(TransformExtensions::Play(nullptr, "Open", false));
    // This routine starts with a valid player, which is destroyed before the next frame. The
    // routine has to notice that and end without its callback.
    engine::RoutineHandle destroyed =
        _engine.StartRoutine(TransformExtensions::Play(_player, "Open", false, [this] { _calls++; }));
    engine::Object::DestroyImmediate(_node);
    // Six frames make 0.75 s, longer than the 0.5 s clip plus the one frame before the callback,
    // so a wrong call would show in the count.
    _engine.RunFrames(6, 0.125f);
    EXPECT_FALSE(missing.IsRunning());
    EXPECT_FALSE(none.IsRunning());
    EXPECT_FALSE(destroyed.IsRunning());
    EXPECT_EQ(_calls, 0);
}

TEST_F(TransformExtensionsTest, ResetsSetWhatTheyName) {
    SceneObject* parent = SceneObject::Create("Parent");
    engine::Transform* p = parent->AddComponent<engine::Transform>();
    // The parent is moved and turned so that local and world values differ; with a parent at the
    // identity the two resets could not be told apart.
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    SceneObject* node = SceneObject::Create("Node", parent);
    engine::Transform* t = node->AddComponent<engine::Transform>();
    // Gives position, rotation and scale values off the identity before each reset, so the second
    // reset cannot pass on what the first one left behind.
    auto dirty = [&] {
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalEulerAngles({0, 0, 30});
        t->SetLocalScale({2, 2, 2});
    };

    dirty();
    TransformExtensions::ResetLocal(node);
    EXPECT_EQ(t->LocalPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t->LocalEulerAngles(), (Vector3{0, 0, 0}));
    EXPECT_EQ(t->LocalScale(), Vector3::One());

    dirty();
    // Reset works in world space for position and rotation. Under a parent turned by 90 degrees
    // about z, a world angle of 0 needs a local angle of -90. The scale is still set locally.
    TransformExtensions::Reset(node);
    ExpectNear(t->Position(), {0, 0, 0});
    EXPECT_NEAR(t->WorldZRotation(), 0, 1e-3f);
    ExpectNear(t->LocalEulerAngles(), {0, 0, -90});
    EXPECT_EQ(t->LocalScale(), Vector3::One());

    // Without a Transform an object is at the identity already: nothing to do, nothing logged.
    SceneObject* bare = SceneObject::Create("Bare");
    TransformExtensions::Reset(bare);
    TransformExtensions::RotateAroundY(bare, 45);
    EXPECT_EQ(bare->GetComponent<engine::Transform>(), nullptr);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(TransformExtensionsTest, RotateAroundYTurnsAboutTheNodesOwnAxis) {
    SceneObject* node = SceneObject::Create("Node");
    engine::Transform* t = node->AddComponent<engine::Transform>();
    // Turns add up instead of replacing the angle: 30 and then 60 give 90.
    TransformExtensions::RotateAroundY(node, 30);
    TransformExtensions::RotateAroundY(node, 60);
    ExpectNear(t->LocalEulerAngles(), {0, 90, 0});

    // Tilted 90 degrees about x, its own y axis points along world z: the turn shows up as a roll.
    t->SetLocalEulerAngles({90, 0, 0});
    TransformExtensions::RotateAroundY(node, 90);
    // A turn about the node's own axis multiplies on the right of its current rotation. Matrices
    // are compared because, with a tilt of 90 degrees about x, several sets of Euler angles
    // describe the same rotation.
    const engine::Matrix4x4 expected =
        engine::Matrix4x4::RotateEuler({90, 0, 0}) * engine::Matrix4x4::RotateEuler({0, 90, 0});
    const engine::Matrix4x4 actual = engine::Matrix4x4::RotateEuler(t->LocalEulerAngles());
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(actual.m[c][r], expected.m[c][r], 1e-5f) << c << "," << r;
        }
    }
}

TEST_F(TransformExtensionsTest, LayersByNameOrNumber) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root);
    SceneObject* grandchild = SceneObject::Create("Grandchild", child);
    const engine::Transform* childTransform = child->AddComponent<engine::Transform>();

    EXPECT_EQ(RenderLayer::Of(root), 0);
    // The name resolves to layer 5 and is set on this object alone; the child stays on 0.
    TransformExtensions::SetLayer(root, "UI");
    EXPECT_EQ(RenderLayer::Of(root), 5);
    EXPECT_EQ(RenderLayer::Of(child), 0);

    TransformExtensions::SetLayerRecursively(root, "Water");
    EXPECT_EQ(RenderLayer::Of(root), 4);
    EXPECT_EQ(RenderLayer::Of(grandchild), 4);

    // Starts at the child, given by its Transform and a number, so the root above it keeps layer 4
    // while the grandchild follows to 9.
    TransformExtensions::SetLayerRecursively(childTransform, 9);
    EXPECT_EQ(RenderLayer::Of(root), 4);
    EXPECT_EQ(RenderLayer::Of(child), 9);
    EXPECT_EQ(RenderLayer::Of(grandchild), 9);
    TransformExtensions::SetLayer(childTransform, "Ignore Raycast");
    EXPECT_EQ(RenderLayer::Of(child), 2);

    // Rejected values change nothing: the root stays on 4, and the grandchild on 9 shows that the
    // recursive calls did not touch the tree below either. The two numbers just outside 0 to 31
    // account for the two range errors.
    TransformExtensions::SetLayer(root, "Nope");
    TransformExtensions::SetLayerRecursively(root, 32);
    TransformExtensions::SetLayerRecursively(root, -1);
    EXPECT_EQ(RenderLayer::Of(root), 4);
    EXPECT_EQ(RenderLayer::Of(grandchild), 9);
    EXPECT_TRUE(_log.HasError("No layer named 'Nope'"));
    EXPECT_EQ(_log.CountErrors("A layer number is 0 to 31"), 2);
}

TEST_F(TransformExtensionsTest, AnimatorParametersAndStates) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Parameters = {{"Hit", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorLayerData base;
    engine::AnimatorStateData idle;
    idle.Name = "Idle";
    // The state is copied into the layer, so its name has to be set before this line.
    base.States = {idle};
    engine::AnimatorLayerData upper;
    upper.Name = "Upper";
    engine::AnimatorStateData wave;
    wave.Name = "Wave";
    upper.States = {wave};
    controller->Layers = {base, upper};
    engine::Animator* animator = SceneObject::Create("Rig")->AddComponent<engine::Animator>();
    animator->Controller = controller;

    EXPECT_TRUE(TransformExtensions::HasParameter(animator, "Hit"));
    EXPECT_FALSE(TransformExtensions::HasParameter(animator, "Run"));
    EXPECT_TRUE(TransformExtensions::HasState(animator, "Idle"));
    EXPECT_FALSE(TransformExtensions::HasState(animator, "Wave")); // layer 1 only
    // A null animator is answered with false instead of being dereferenced.
    EXPECT_FALSE(TransformExtensions::HasState(nullptr, "Idle"));
    EXPECT_FALSE(TransformExtensions::HasParameter(nullptr, "Hit"));
}

} // namespace
