/*
 * Checks three groups of util helpers: points on Bezier curves, look-ups of objects and components
 * by path, and routines that wait for an animation to end. The look-up tests share a small object
 * tree and compare each result with the log lines it leaves, since a miss is told apart by its
 * message. The WaitAnimation tests start a routine, step the engine by fixed frames and count the
 * callbacks. Frame lengths and curve points are exact in binary, so most results can be compared
 * without a tolerance.
 */
#include "app/Util.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Vector3;

TEST(UtilTest, GetLinearVecsLeavesOutTheStartAndEndsAtP2) {
    const Vector3 p0{0, 0, 0};
    const Vector3 p1{2, 4, 0};
    const Vector3 p2{4, 0, 8};
    // B(t) = (1-t)²·p0 + 2t(1-t)·p1 + t²·p2 at t = 0.25, 0.5, 0.75, 1 (every value exact in binary)
    EXPECT_EQ(util::GetLinearVecs(p0, p1, p2, 4),
              (std::vector<Vector3>{{1, 1.5f, 0.5f}, {2, 2, 2}, {3, 1.5f, 4.5f}, {4, 0, 8}}));
    // With one step the only sample is t = 1, which is p2 itself. A count of zero or less gives an
    // empty list.
    EXPECT_EQ(util::GetLinearVecs(p0, p1, p2, 1), (std::vector<Vector3>{p2}));
    EXPECT_TRUE(util::GetLinearVecs(p0, p1, p2, 0).empty());
    EXPECT_TRUE(util::GetLinearVecs(p0, p1, p2, -3).empty());
}

TEST(UtilTest, BezierPoints) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{4, 8, -4};
    // A quarter of the way from a to b: 0.25 x (4, 8, -4) = (1, 2, -1). At t = 0 and t = 1 the end
    // points must come back exactly, as the comparison has no tolerance.
    EXPECT_EQ(util::CalculateLinearBezierPoint(0.25f, a, b), (Vector3{1, 2, -1}));
    EXPECT_EQ(util::CalculateLinearBezierPoint(0, a, b), a);
    EXPECT_EQ(util::CalculateLinearBezierPoint(1, a, b), b);
    const Vector3 p0{1, 1, 1};
    const Vector3 p1{3, 5, 1};
    const Vector3 p2{5, 1, 9};
    EXPECT_EQ(util::CalculateQuadraticBezierPoint(0, p0, p1, p2), p0);
    EXPECT_EQ(util::CalculateQuadraticBezierPoint(1, p0, p1, p2), p2);
    // 0.25·p0 + 0.5·p1 + 0.25·p2
    EXPECT_EQ(util::CalculateQuadraticBezierPoint(0.5f, p0, p1, p2), (Vector3{3, 3, 3}));
}

// ---- scene look-ups -------------------------------------------------------------------------------------

class UtilSceneTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the engine and the log exist before the
    // first object, and each parent before its child. The tree is Root > Frame > Title, with a
    // CanvasGroup on Frame and an Image on Title.
    engine::Engine _engine;
    testsupport::LogCapture _log;
    engine::SceneObject* _root = engine::SceneObject::Create("Root");
    engine::SceneObject* _frame = engine::SceneObject::Create("Frame", _root);
    engine::SceneObject* _title = engine::SceneObject::Create("Title", _frame);
    engine::CanvasGroup* _group = _frame->AddComponent<engine::CanvasGroup>();
    engine::Image* _titleImage = _title->AddComponent<engine::Image>();
};

TEST_F(UtilSceneTest, FindLogsAMissingPathUnlessTold) {
    // Paths start below the object passed in, so Root's own name is not part of them.
    EXPECT_EQ(util::Find(_root, "Frame/Title"), _title);
    EXPECT_TRUE(_log.Lines().empty());

    EXPECT_EQ(util::Find(_root, "Frame/Nope"), nullptr);
    EXPECT_TRUE(_log.HasError("Find fail: Frame/Nope"));
    _log.Clear();
    // The third argument silences the log only; the result is still null. A null start object is
    // handled like a missing path, down to the same message.
    EXPECT_EQ(util::Find(_root, "Frame/Nope", true), nullptr);
    EXPECT_EQ(util::Find(nullptr, "Frame", true), nullptr);
    EXPECT_TRUE(_log.Lines().empty());
    EXPECT_EQ(util::Find(nullptr, "Frame"), nullptr);
    EXPECT_TRUE(_log.HasError("Find fail: Frame"));
}

TEST_F(UtilSceneTest, GetComponentByPathReportsEachMissUnlessTold) {
    struct Case {
        const engine::SceneObject* val;
        const char* path;
        bool found;
        const char* error; // "" when nothing is logged
    };
    // The three misses fail at different stages and each has its own text: no start object, no
    // object at the path, and an object that lacks the component.
    const Case cases[] = {
        {_root, "Frame/Title", true, ""},
        {_title, "", true, ""}, // an empty path is val itself
        {nullptr, "Frame/Title", false, "val is Null"},
        {_root, "Frame/Missing", false, "trTarget is Null"},
        {_root, "Frame", false, "GetComponent return null."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each row runs with and without the ignore flag. The returned pointer must be the same
        // both times, and only the logging may differ.
        for (bool ignore : {false, true}) {
            // Drops the lines of the run before, so that the count of one below covers this call
            // alone.
            _log.Clear();
            engine::Image* image = util::GetComponent<engine::Image>(c.val, c.path, ignore);
            EXPECT_EQ(image != nullptr, c.found);
            if (c.found) {
                EXPECT_EQ(image, _titleImage);
            }
            const std::vector<engine::LogMessage> lines = _log.Lines();
            if (ignore || std::string(c.error).empty()) {
                EXPECT_TRUE(lines.empty());
            } else {
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(lines[0].Level, engine::LogLevel::Error);
                EXPECT_EQ(lines[0].Text, c.error);
                _log.HasError(c.error);
            }
        }
    }
}

TEST_F(UtilSceneTest, GetComponentOfAnObjectLogsWithTheObjectAsContext) {
    EXPECT_EQ(util::GetComponent<engine::CanvasGroup>(_frame), _group);
    EXPECT_EQ(util::GetComponent<engine::CanvasGroup>(_title), nullptr);
    EXPECT_EQ(util::GetComponent<engine::CanvasGroup>(nullptr), nullptr);
    const std::vector<engine::LogMessage> lines = _log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text, "GetComponent return null.");
    // The context is the object that was searched and lacked the component, which leads a reader
    // of the log to the right place in the scene.
    EXPECT_EQ(lines[0].Context, _title);
    EXPECT_EQ(lines[1].Text, "val is Null");
    EXPECT_EQ(_log.CountErrors(), 2); // both lines are expected
}

TEST_F(UtilSceneTest, GetComponentsOfADescendant) {
    engine::SceneObject* icons = engine::SceneObject::Create("Icons", _frame);
    icons->AddComponent<engine::Image>();
    EXPECT_EQ(util::GetComponents<engine::Image>(_root, "Frame/Icons").size(), 1u);
    EXPECT_TRUE(util::GetComponents<engine::Image>(nullptr, "Frame").empty());
    EXPECT_TRUE(util::GetComponents<engine::Image>(_root, "Frame/Gone").empty());
    // Frame holds no Image itself, though Title and Icons below it do. The empty result shows that
    // only the object at the path is searched and not its children.
    EXPECT_TRUE(util::GetComponents<engine::Image>(_root, "Frame").empty());
    EXPECT_TRUE(_log.HasError("val is Null"));
    EXPECT_TRUE(_log.HasError("trTarget is Null"));
    EXPECT_TRUE(_log.HasError("GetComponents return null."));
}

TEST_F(UtilSceneTest, GetOrAddComponentAddsOnceAndIsSilentOnAMiss) {
    engine::CanvasGroup* added = util::GetOrAddComponent<engine::CanvasGroup>(_root, "Frame/Title");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Owner(), _title);
    // Asking again through the object returns the component added through the path, so no second
    // one is created. Frame's existing CanvasGroup is likewise handed back as it is.
    EXPECT_EQ(util::GetOrAddComponent<engine::CanvasGroup>(_title), added);
    EXPECT_EQ(util::GetOrAddComponent<engine::CanvasGroup>(_frame), _group);
    // A missing path gives null; only components are added, never the objects on the way to them.
    // Unlike GetComponent, this logs nothing even though no ignore flag is passed.
    EXPECT_EQ(util::GetOrAddComponent<engine::CanvasGroup>(_root, "Nope"), nullptr);
    EXPECT_EQ(util::GetOrAddComponent<engine::CanvasGroup>(nullptr, "Frame"), nullptr);
    EXPECT_TRUE(_log.Lines().empty());
}

// ---- WaitAnimation ----------------------------------------------------------------------------------------

constexpr float kStep = 0.125f; // exact in binary, so 4 frames make exactly 0.5 s

// The curve takes the group alpha from 0 to 1 over the clip, so the alpha tells how far it has
// played: each frame of kStep adds 0.25.
engine::ClipPtr HalfSecondClip(const std::string& name, engine::WrapMode wrap = engine::WrapMode::Once) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->Name = name;
    clip->Length = 0.5f;
    clip->Wrap = wrap;
    clip->Curves = {{"", engine::AnimatedProperty::GroupAlpha, engine::AnimationCurve::Linear(0, 0, 0.5f, 1)}};
    return clip;
}

class WaitAnimationTest : public ::testing::Test {
protected:
    WaitAnimationTest() {
        // Keeps the player idle until WaitAnimation starts the clip; otherwise IsPlaying would
        // prove nothing about the routine.
        _player->PlayAutomatically = false;
        _player->AddClip(HalfSecondClip("Open"));

        auto controller = std::make_shared<engine::AnimatorController>();
        engine::AnimatorLayerData base;
        engine::AnimatorStateData idle;
        // Idle gets no clip. One test needs a state that cannot be waited for, another needs a
        // state to switch to while Open plays.
        idle.Name = "Idle";
        engine::AnimatorStateData open;
        open.Name = "Open";
        open.Clip = HalfSecondClip("Open");
        base.States = {idle, open};
        engine::AnimatorLayerData overlay;
        overlay.Name = "Overlay";
        engine::AnimatorStateData flash;
        flash.Name = "Flash";
        flash.Clip = HalfSecondClip("Flash");
        overlay.States = {flash};
        // The position in this list is the layer number the tests pass: Idle and Open are on layer
        // 0, Flash is on layer 1.
        controller->Layers = {base, overlay};
        _animator->Controller = controller;
    }

    // Keeps the handle of the last routine only. After several starts in one test, _handle says
    // nothing about the earlier ones.
    void Start(engine::Routine routine) { _handle = _engine.StartRoutine(std::move(routine)); }
    std::function<void()> Count() {
        // The callback holds a pointer to the fixture, so callbacks from several routines all add
        // to the same counter.
        return [this] { _calls++; };
    }

    engine::Engine _engine;
    testsupport::LogCapture _log;
    // The Animation and the Animator sit on separate objects, so a test can destroy the view
    // without touching the rig.
    engine::SceneObject* _node = engine::SceneObject::Create("View");
    engine::CanvasGroup* _group = _node->AddComponent<engine::CanvasGroup>();
    engine::Animation* _player = _node->AddComponent<engine::Animation>();
    engine::SceneObject* _rigNode = engine::SceneObject::Create("Rig");
    engine::Animator* _animator = _rigNode->AddComponent<engine::Animator>();
    engine::RoutineHandle _handle;
    int _calls = 0;
};

TEST_F(WaitAnimationTest, ClipListCallsBackInTheFrameTheClipEnds) {
    Start(util::WaitAnimation(_player, "Open", Count()));
    // The routine runs up to its first wait as soon as it is started, so the clip is already
    // playing before any frame has passed.
    EXPECT_TRUE(_player->IsPlaying("Open"));
    // 3 x 0.125 s = 0.375 s, short of the end. The fourth frame reaches 0.5 s, and the callback
    // must come in that same frame. The four extra frames at the end show that it is not repeated.
    _engine.RunFrames(3, kStep);
    EXPECT_EQ(_calls, 0);
    EXPECT_TRUE(_handle.IsRunning());
    _engine.RunFrame(kStep);
    EXPECT_EQ(_calls, 1);
    EXPECT_FALSE(_handle.IsRunning());
    EXPECT_FLOAT_EQ(_group->Alpha(), 1.0f);
    _engine.RunFrames(4, kStep);
    EXPECT_EQ(_calls, 1);
}

TEST_F(WaitAnimationTest, ClipListEndsWhenTheClipIsStoppedEarly) {
    Start(util::WaitAnimation(_player, "Open", Count()));
    _engine.RunFrame(kStep);
    // The routine waits for the clip to stop playing, not for its length to pass, so stopping it
    // by hand also leads to the callback.
    _player->Stop("Open");
    _engine.RunFrame(kStep);
    EXPECT_EQ(_calls, 1);
}

TEST_F(WaitAnimationTest, ClipListMissesLogAndNeverCallBack) {
    // A bare nullptr would fit both the Animation and the Animator overload, so the cast picks the
    // one under test.
    Start(util::WaitAnimation(static_cast<engine::Animation*>(nullptr), "Open", Count()));
    EXPECT_TRUE(_log.HasError("애니메이션 is null"));
    Start(util::WaitAnimation(_player, "Close", Count()));
    EXPECT_TRUE(_log.HasError("애니메이션 없음! : Close"));
    EXPECT_FALSE(_player->IsPlaying());

    Start(util::WaitAnimation(_player, "Open", Count()));
    // The player goes away while the routine waits on it. Six frames are more than the four the
    // clip needs, so a callback that still came would be counted.
    engine::Object::DestroyImmediate(_node);
    _engine.RunFrames(6, kStep);
    EXPECT_EQ(_calls, 0);
    EXPECT_FALSE(_handle.IsRunning());
}

TEST_F(WaitAnimationTest, AnimatorCallsBackWhenTheStateReachesItsEnd) {
    Start(util::WaitAnimation(_animator, "Open", Count()));
    // Applied at once, without moving time.
    EXPECT_TRUE(_animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_EQ(_animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.0f);
    _engine.RunFrames(3, kStep);
    EXPECT_EQ(_calls, 0);
    _engine.RunFrame(kStep);
    EXPECT_EQ(_calls, 1);
    EXPECT_FALSE(_handle.IsRunning());
}

TEST_F(WaitAnimationTest, AnimatorCallsBackAsSoonAsAnotherStatePlays) {
    Start(util::WaitAnimation(_animator, "Open", Count()));
    _engine.RunFrame(kStep);
    // Open is only 0.125 s in when Idle takes its layer. Leaving the state counts as its end, so
    // the callback comes on the next frame and not after the full half second.
    _animator->Play("Idle", 0, 0);
    _engine.RunFrame(kStep);
    EXPECT_EQ(_calls, 1);
}

TEST_F(WaitAnimationTest, AnimatorWithoutTheClipLogsAndAWithoutAnimatorIsSilent) {
    Start(util::WaitAnimation(_animator, "Idle", Count())); // a state without a clip
    EXPECT_TRUE(_log.HasError("Not Found AniClip! : Idle"));
    Start(util::WaitAnimation(static_cast<engine::Animator*>(nullptr), "Open", Count()));
    Start(util::WaitAnimation(static_cast<engine::Animator*>(nullptr), "Open", 1, Count()));
    EXPECT_FALSE(_handle.IsRunning());
    _engine.RunFrames(5, kStep);
    EXPECT_EQ(_calls, 0);
    // The single error is the one for Idle. Neither call with a null Animator, with or without a
    // layer, adds a line.
    EXPECT_EQ(_log.CountErrors(), 1);
}

TEST_F(WaitAnimationTest, AnimatorOnALayerCountsScaledTime) {
    engine::Time::SetTimeScale(0.5f);
    Start(util::WaitAnimation(_animator, "Flash", 1, Count()));
    // The eighth frame brings the sum to 8 x 0.0625 s = 0.5 s. In unscaled time the wait would
    // have ended after four frames.
    _engine.RunFrames(7, kStep); // 7 x 0.0625 s < 0.5 s
    EXPECT_EQ(_calls, 0);
    EXPECT_TRUE(_animator->GetCurrentAnimatorStateInfo(1).IsName("Flash"));
    _engine.RunFrame(kStep);
    EXPECT_EQ(_calls, 1);
    EXPECT_FALSE(_handle.IsRunning());
}

} // namespace
