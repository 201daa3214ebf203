/*
 * Drives the Animation component with frames of fixed length and reads the result from the canvas
 * group, graphic or transform it animates. A clip is added under a name, Play enables its state,
 * and each frame's animation phase moves the state's time, writes the curves and fires the events
 * passed. Most clips are linear fades, so the alpha shown is the wrapped time divided by the
 * length. The wrap mode decides what happens at the end: stop and rewind, hold, repeat or turn
 * back. The last test covers a routine that waits for a clip by polling its state.
 */
#include "engine/anim/Animation.h"

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/HandlerRegistry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::AnimatedProperty;
using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipPtr;
using engine::SceneObject;
using engine::WrapMode;

namespace {

ClipPtr MakeClip(std::string name, float length, WrapMode wrap, std::vector<engine::ClipCurve> curves = {},
                 std::vector<engine::AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = std::move(name);
    // A length above zero fixes the duration, whatever the keys and events say; the event clips
    // here have no curves at all.
    clip->Length = length;
    clip->Wrap = wrap;
    clip->Curves = std::move(curves);
    clip->Events = std::move(events);
    return clip;
}

// A fade of the root's canvas group from 0 to 1 over `length`.
ClipPtr FadeIn(std::string name, float length, WrapMode wrap = WrapMode::Once) {
    // Because the fade spans the whole length, alpha equals normalized time: 1.5 s into a 2 s clip
    // shows 0.75.
    return MakeClip(std::move(name), length, wrap,
                    {{"", AnimatedProperty::GroupAlpha, AnimationCurve::Linear(0, 0, length, 1)}});
}

// Offers handlers by name to animation events. The registry is public so that a test can register
// its own lambda on it.
class HandlerHost : public engine::Component, public engine::IHandlerTarget {
public:
    engine::HandlerRegistry& Handlers() override { return Registry; }
    engine::HandlerRegistry Registry;
};

// Takes events as a whole, not just their integer, and so can keep the text. It accepts the name
// Say and answers false to others, which tells the caller that the event was not handled here.
class Receiver : public engine::Component, public engine::AnimationEventReceiver {
public:
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override {
        if (event.FunctionName != "Say") {
            return false;
        }
        Heard.push_back(event.StringParameter);
        return true;
    }
    std::vector<std::string> Heard;
};

// The members are built in the order written: the log capture before the engine, so that it is
// there for the engine's messages, and the engine before the objects created in it. The pointers
// are not owned by the fixture.
class AnimationTest : public ::testing::Test {
protected:
    testsupport::LogCapture Log;
    engine::Engine Eng;
    SceneObject* View = SceneObject::Create("View");
    engine::CanvasGroup* Group = View->AddComponent<engine::CanvasGroup>();
    Animation* Player = View->AddComponent<Animation>();
};

TEST_F(AnimationTest, HalfSecondClipReachesNormalizedTimeOneAfterHalfASecondOfScaledTime) {
    Player->AddClip(FadeIn("Open", 0.5f, WrapMode::ClampForever));
    ASSERT_TRUE(Player->Play("Open"));
    Eng.RunFrames(4, 0.1f);
    // 4 x 0.1 s of a 0.5 s clip is 0.8.
    EXPECT_NEAR(Player->State("Open")->NormalizedTime(), 0.8f, 1e-5f);
    EXPECT_NEAR(Group->Alpha(), 0.8f, 1e-5f);
    Eng.RunFrame(0.1f);
    // The tolerance allows for rounding in the summed frame times; the alpha below must still be
    // exactly the end value.
    EXPECT_GE(Player->State("Open")->NormalizedTime(), 1.0f - 1e-5f);
    EXPECT_EQ(Group->Alpha(), 1.0f);
    // It holds the last frame and keeps playing, its normalized time growing past 1.
    Eng.RunFrames(5, 0.1f);
    // Ten frames make 1.0 s, twice the length. The time is not clamped, although the pose is.
    EXPECT_NEAR(Player->State("Open")->NormalizedTime(), 2.0f, 1e-4f);
    EXPECT_TRUE(Player->IsPlaying("Open"));
    EXPECT_EQ(Group->Alpha(), 1.0f);
}

TEST_F(AnimationTest, FramesOfASixtiethAddUpToTheEndOfTheClip) {
    Player->AddClip(FadeIn("Open", 0.5f));
    Player->Play("Open");
    // 29/60 is about 0.483 s, still short of the end.
    Eng.RunFrames(29, 1.0f / 60.0f);
    EXPECT_TRUE(Player->IsPlaying("Open"));
    // Thirty float sixtieths need not add up to exactly 0.5, yet the clip has to end on this frame
    // and not one later.
    Eng.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(Player->IsPlaying("Open"));
}

TEST_F(AnimationTest, TimeScaleZeroStallsAScaledPlayerButNotAnUnscaledOne) {
    Player->AddClip(FadeIn("Open", 0.5f, WrapMode::ClampForever));
    Player->Play("Open");
    engine::Time::SetTimeScale(0);
    Eng.RunFrames(10, 0.1f);
    EXPECT_EQ(Player->State("Open")->NormalizedTime(), 0.0f);
    // The stalled player still writes its pose: the group starts at alpha 1 and now shows the
    // clip's first value.
    EXPECT_EQ(Group->Alpha(), 0.0f);

    // The mode can change while a clip plays; the state keeps its time and goes on from there.
    Player->UpdateMode = engine::AnimationUpdate::Unscaled;
    Eng.RunFrames(5, 0.1f);
    EXPECT_GE(Player->State("Open")->NormalizedTime(), 1.0f - 1e-5f);
}

TEST_F(AnimationTest, AOnceClipShowsItsLastFrameThenStopsDisabledAndRewound) {
    Player->AddClip(FadeIn("Open", 0.5f));
    Player->Play("Open");
    Eng.RunFrames(4, 0.1f);
    EXPECT_TRUE(Player->IsPlaying());
    Eng.RunFrame(0.1f);
    const engine::AnimationState* state = Player->State("Open");
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->Enabled());
    EXPECT_FALSE(Player->IsPlaying("Open"));
    EXPECT_FALSE(Player->IsPlaying());
    EXPECT_EQ(state->Time(), 0.0f);
    // Rewinding the state does not sample it again, so the end value stays on screen although the
    // time is 0.
    EXPECT_EQ(Group->Alpha(), 1.0f);
    // Played again it starts from the beginning.
    Player->Play("Open");
    Eng.RunFrame(0.1f);
    // 0.1 s of 0.5 s; without the rewind the clip would have had nothing left to play.
    EXPECT_NEAR(Group->Alpha(), 0.2f, 1e-5f);
}

TEST_F(AnimationTest, PlayStopsTheOtherClipAndDoesNotRewindAPlayingOne) {
    Player->AddClip(FadeIn("A", 1.0f));
    Player->AddClip(FadeIn("B", 1.0f));
    Player->Play("A");
    Eng.RunFrames(3, 0.1f);
    Player->Play("A");
    Eng.RunFrame(0.1f);
    // Three frames before the second Play and one after it give 0.4; a rewind would leave 0.1.
    EXPECT_NEAR(Player->State("A")->Time(), 0.4f, 1e-5f);
    Player->Play("B");
    EXPECT_FALSE(Player->IsPlaying("A"));
    // A clip stopped by another one's Play is rewound as well, so it would start over next time.
    EXPECT_EQ(Player->State("A")->Time(), 0.0f);
    EXPECT_TRUE(Player->IsPlaying("B"));
    Player->Stop();
    EXPECT_FALSE(Player->IsPlaying());
}

TEST_F(AnimationTest, LoopAndPingPongWrapTheShownTime) {
    Player->AddClip(FadeIn("Loop", 1.0f, WrapMode::Loop));
    Player->Play("Loop");
    Eng.RunFrames(13, 0.1f);
    // The state's own time runs on unwrapped; wrapping applies only to the time at which the
    // curves are read.
    EXPECT_NEAR(Player->State("Loop")->NormalizedTime(), 1.3f, 1e-4f);
    // 1.3 wraps to 0.3 in the second round.
    EXPECT_NEAR(Group->Alpha(), 0.3f, 1e-4f);

    Player->AddClip(FadeIn("Ping", 1.0f, WrapMode::PingPong));
    Player->Play("Ping");
    Eng.RunFrames(13, 0.1f);
    // On the way back the shown time is 2 - 1.3 = 0.7. Playing Ping has stopped Loop, so the alpha
    // comes from this clip alone.
    EXPECT_NEAR(Group->Alpha(), 0.7f, 1e-4f);
    EXPECT_TRUE(Player->IsPlaying("Ping"));
}

TEST_F(AnimationTest, KeyFramesReachNamedChildrenByPath) {
    SceneObject* panel = SceneObject::Create("Panel", View);
    SceneObject* icon = SceneObject::Create("Icon", panel);
    auto* rect = icon->AddComponent<engine::RectTransform>();
    auto* graphic = icon->AddComponent<engine::Graphic>();
    SceneObject* badge = SceneObject::Create("Badge", View);
    auto* clip = new AnimationClip();
    clip->Name = "Pop";
    clip->Length = 1;
    // Paths go from the player's object down through child names, separated by slashes. The last
    // curve names a node that does not exist and must not keep the others from being applied.
    clip->Curves = {
        {"Panel/Icon", AnimatedProperty::AnchoredPositionX, AnimationCurve::Linear(0, 0, 1, 100)},
        {"Panel/Icon", AnimatedProperty::AnchoredPositionY, AnimationCurve::Linear(0, 0, 1, -50)},
        {"Panel/Icon", AnimatedProperty::SizeDeltaX, AnimationCurve::Linear(0, 10, 1, 30)},
        {"Panel/Icon", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 2)},
        {"Panel/Icon", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 90)},
        {"Panel/Icon", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0)},
        {"Badge", AnimatedProperty::Active, AnimationCurve::Linear(0, 1, 1, 0)},
        {"Missing/Node", AnimatedProperty::ColorR, AnimationCurve::Linear(0, 0, 1, 1)},
    };
    // The ClipPtr takes ownership of the raw pointer here.
    Player->AddClip(ClipPtr(clip));
    Player->Play("Pop");
    // Half of the one-second clip, so each value below is midway between its two keys, such as 10
    // and 30 giving 20.
    Eng.RunFrames(2, 0.25f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 50.0f, 1e-4f);
    EXPECT_NEAR(rect->AnchoredPosition().y, -25.0f, 1e-4f);
    EXPECT_NEAR(rect->SizeDelta().x, 20.0f, 1e-4f);
    EXPECT_NEAR(rect->LocalScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(rect->LocalEulerAngles().z, 45.0f, 1e-4f);
    EXPECT_NEAR(graphic->Alpha(), 0.5f, 1e-5f);
    EXPECT_TRUE(badge->ActiveSelf()); // 0.5: still on
    Eng.RunFrame(0.25f);
    // At 0.75 s the curve has fallen to 0.25, which switches the object off.
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(AnimationTest, EventsCallTheNamedHandlerOnceAtTheirTime) {
    auto* host = View->AddComponent<HandlerHost>();
    std::vector<int> calls;
    host->Registry.Register("OnHit", [&](int arg) { calls.push_back(arg); });
    engine::AnimationEvent hit;
    hit.Time = 0.25f;
    hit.FunctionName = "OnHit";
    hit.IntParameter = 7;
    engine::AnimationEvent atStart = hit;
    atStart.Time = 0;
    atStart.IntParameter = 1;
    // The events are listed out of time order; the one at 0 must still come first.
    Player->AddClip(MakeClip("Attack", 0.5f, WrapMode::Once, {}, {hit, atStart}));
    Player->Play("Attack");
    Eng.RunFrame(0.1f);
    // An event at time 0 belongs to the first frame, which covers 0 to 0.1 s.
    EXPECT_EQ(calls, std::vector<int>{1});
    Eng.RunFrame(0.1f);
    EXPECT_EQ(calls.size(), 1u);
    Eng.RunFrame(0.1f);
    // The third frame goes from 0.2 to 0.3 s and so passes 0.25.
    EXPECT_EQ(calls, (std::vector<int>{1, 7}));
    Eng.RunFrames(5, 0.1f);
    // The clip ends during these frames, and neither the end nor the rewind may fire an event
    // again.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimationTest, EventsRepeatOnEveryLoopAndReachReceiversWithTheirText) {
    auto* receiver = View->AddComponent<Receiver>();
    engine::AnimationEvent say;
    say.Time = 0.5f;
    say.FunctionName = "Say";
    say.StringParameter = "hi";
    Player->AddClip(MakeClip("Idle", 1.0f, WrapMode::Loop, {}, {say}));
    Player->Play("Idle");
    // 2.6 s passes the event at 0.5, 1.5 and 2.5 s. The extra tenth keeps rounding in the sum from
    // deciding the third call.
    Eng.RunFrames(26, 0.1f);
    EXPECT_EQ(receiver->Heard, (std::vector<std::string>{"hi", "hi", "hi"}));
}

TEST_F(AnimationTest, AnEventWithoutReceiverIsLogged) {
    engine::AnimationEvent lost;
    lost.Time = 0.1f;
    lost.FunctionName = "Nobody";
    Player->AddClip(MakeClip("Clip", 0.5f, WrapMode::Once, {}, {lost}));
    Player->Play("Clip");
    // The second frame takes the time clearly past the event at 0.1 s.
    Eng.RunFrames(2, 0.1f);
    EXPECT_TRUE(Log.HasWarning("animation event 'Nobody' of clip 'Clip'"));
}

TEST_F(AnimationTest, ClipsByNameAndMissingOnes) {
    ClipPtr clip = FadeIn("Close", 0.3f);
    Player->AddClip(clip);
    // The same clip may be added under a second name, with a state of its own; the clip object is
    // shared, as the pointer comparison shows.
    Player->AddClip(clip, "Close_copy");
    EXPECT_EQ(Player->ClipCount(), 2);
    EXPECT_EQ(Player->GetClip("Close_copy"), clip);
    EXPECT_NEAR(Player->State("Close_copy")->Length(), 0.3f, 1e-6f);
    EXPECT_EQ(Player->State("Nope"), nullptr);
    // An unknown name is not an error that stops the caller: State gives null, Play gives false
    // and a warning is logged.
    EXPECT_FALSE(Player->Play("Nope"));
    EXPECT_TRUE(Log.HasWarning("clip 'Nope' could not be played"));
    Player->RemoveClip("Close");
    EXPECT_EQ(Player->ClipNames(), std::vector<std::string>{"Close_copy"});
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipOnEnable) {
    SceneObject* other = SceneObject::Create("Other");
    // The object is inactive while the player is set up, so that the default clip is in place
    // before the player is enabled.
    other->SetActive(false);
    auto* group = other->AddComponent<engine::CanvasGroup>();
    auto* player = other->AddComponent<Animation>();
    player->DefaultClip = FadeIn("Intro", 1.0f);
    other->SetActive(true);
    Eng.RunFrames(2, 0.25f);
    EXPECT_TRUE(player->IsPlaying("Intro"));
    // Both frames count, the first one included: 2 x 0.25 s of a one-second clip.
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-5f);

    // Switched off before the first animation phase: nothing starts.
    SceneObject* quiet = SceneObject::Create("Quiet");
    quiet->SetActive(false);
    auto* silent = quiet->AddComponent<Animation>();
    silent->DefaultClip = FadeIn("Intro", 1.0f);
    quiet->SetActive(true);
    // The player is already enabled here, so this holds only as long as the automatic start waits
    // for the animation phase.
    silent->PlayAutomatically = false;
    Eng.RunFrame(0.25f);
    EXPECT_FALSE(silent->IsPlaying());
}

TEST_F(AnimationTest, DeactivatingThePlayerStopsItsClips) {
    Player->AddClip(FadeIn("Open", 1.0f, WrapMode::ClampForever));
    Player->Play("Open");
    Eng.RunFrame(0.25f);
    View->SetActive(false);
    EXPECT_FALSE(Player->IsPlaying());
    View->SetActive(true);
    Eng.RunFrame(0.25f);
    // Being active again does not resume the clip: it was rewound, and this frame has not moved
    // it.
    EXPECT_EQ(Player->State("Open")->Time(), 0.0f);
}

TEST_F(AnimationTest, SampleShowsAStateAtATimeSetByHand) {
    Player->AddClip(FadeIn("Open", 2.0f));
    Player->Play("Open");
    Player->State("Open")->SetNormalizedTime(0.75f);
    // Writes the pose at once, without a frame. Play was needed first to enable the state.
    Player->Sample();
    EXPECT_NEAR(Group->Alpha(), 0.75f, 1e-5f);
    EXPECT_NEAR(Player->State("Open")->Time(), 1.5f, 1e-5f);
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsAndStopsAtTheStart) {
    Player->AddClip(FadeIn("Open", 1.0f));
    Player->Play("Open");
    // Play starts at 0, where a backward clip has nothing left to play, so the time is moved to
    // the end first.
    Player->State("Open")->SetTime(1.0f);
    Player->State("Open")->SetSpeed(-1.0f);
    Eng.RunFrames(2, 0.25f);
    EXPECT_NEAR(Group->Alpha(), 0.5f, 1e-5f);
    Eng.RunFrames(2, 0.25f);
    // Reaching 0 backwards ends a Once clip just as reaching its length does forwards.
    EXPECT_FALSE(Player->IsPlaying());
    EXPECT_EQ(Group->Alpha(), 0.0f);
}

TEST_F(AnimationTest, InstantiatedCopiesHaveTheirOwnStates) {
    Player->AddClip(FadeIn("Open", 1.0f));
    SceneObject* copy = SceneObject::Instantiate(*View);
    auto* copyPlayer = copy->GetComponent<Animation>();
    ASSERT_NE(copyPlayer, nullptr);
    ASSERT_NE(copyPlayer->State("Open"), nullptr);
    copyPlayer->Play("Open");
    Eng.RunFrame(0.25f);
    EXPECT_FALSE(Player->IsPlaying());
    EXPECT_NEAR(copy->GetComponent<engine::CanvasGroup>()->Alpha(), 0.25f, 1e-5f);
    // The original's group was never written to and still has its initial alpha of 1.
    EXPECT_EQ(Group->Alpha(), 1.0f);
}

// The wait the screen stack uses: play, then at each end of frame go on while the state exists, is
// enabled and its normalized time is below 1.
engine::Routine CoWaitClip(Animation* player, std::string name, int& frames, bool& done) {
    // The name is copied into the routine, but the counter and flag are references and have to
    // outlive it.
    player->Play(name);
    co_await engine::EndOfFrame();
    for (;;) {
        // Looked up again on each pass, because the state may be gone after a wait; a null state
        // ends the loop.
        const engine::AnimationState* state = player->State(name);
        // Both tests are needed. A Once clip is rewound when it ends, so its normalized time never
        // shows 1 here and the cleared enabled flag ends the wait. A ClampForever clip stays
        // enabled and ends it through its time.
        if (!(state && state->Enabled() && state->NormalizedTime() < 1.0f)) {
            break;
        }
        ++frames;
        co_await engine::EndOfFrame();
    }
    done = true;
}

TEST_F(AnimationTest, AWaitOnTheClipEndsInTheFrameTheClipEnds) {
    for (WrapMode wrap : {WrapMode::Once, WrapMode::ClampForever}) {
        Player->AddClip(FadeIn("Close", 0.5f, wrap));
        int frames = 0;
        bool done = false;
        Player->StartRoutine(CoWaitClip(Player, "Close", frames, done));
        Eng.RunFrames(4, 0.1f);
        EXPECT_FALSE(done);
        Eng.RunFrame(0.1f);
        EXPECT_TRUE(done) << static_cast<int>(wrap);
        // The ends of frames 1 to 4 find the clip at 0.2 to 0.8 and count; the fifth finds it
        // finished.
        EXPECT_EQ(frames, 4);
        // A ClampForever clip would otherwise go on playing after the wait is over.
        Player->Stop();
    }
}

} // namespace
