/*
 * Exercises the Animator on a small two-layer controller that the fixture builds. Play only
 * records a request; the next update, by a frame or by hand, enters the state, advances time,
 * checks transitions and writes the pose. Update(0) therefore applies a request without moving
 * time, and the tests use it to look at a state just entered. State changes show up in the state
 * info, in the canvas group's alpha and in the event list filled by Recorder.
 */
#include "engine/anim/Animator.h"

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorStateData;
using engine::ClipPtr;
using engine::ConditionMode;
using engine::SceneObject;

namespace {

// With from equal to to, the fade gives a constant pose, which the fixture uses for Idle.
ClipPtr Fade(std::string name, float length, float from, float to, engine::WrapMode wrap = engine::WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = std::move(name);
    clip->Length = length;
    clip->Wrap = wrap;
    clip->Curves = {{"", AnimatedProperty::GroupAlpha, AnimationCurve::Linear(0, from, length, to)}};
    return clip;
}

// The clip may be null: such a state can be entered but shows nothing.
AnimatorStateData State(std::string name, ClipPtr clip, bool loop = false) {
    AnimatorStateData state;
    state.Name = std::move(name);
    state.Clip = std::move(clip);
    state.Loop = loop;
    return state;
}

// Records entries, exits and updates.
class Recorder : public engine::StateBehaviour<Recorder> {
public:
    explicit Recorder(std::shared_ptr<std::vector<std::string>> log) : Log(std::move(log)) {}
    void OnStateEnter(Animator&, const engine::AnimatorStateInfo& info, int layer) override {
        Log->push_back("enter " + info.Name + " " + std::to_string(layer));
        ++Entries;
    }
    void OnStateExit(Animator&, const engine::AnimatorStateInfo& info, int) override {
        Log->push_back("exit " + info.Name);
    }
    // Copies share this one list, so it collects the events of several animators in the order they
    // happen.
    std::shared_ptr<std::vector<std::string>> Log;
    int Entries = 0; // per animator: each animator has its own copy
};

// The base layer starts in Idle. From there the Hit trigger leads to Attack, and Angry with a
// Level above 2 leads to Rage. Appear returns to Idle when it has played through, while Attack and
// Rage have no way out. The Buttons layer starts at weight 0, so its states can play without being
// seen until a test raises the weight.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // The members below are initialized before this body runs, so the event list and the
        // animator already exist. The animator has no controller until the last line, which must
        // come before its first update.
        auto controller = std::make_shared<AnimatorController>();
        controller->Parameters = {{"Hit", AnimatorParameterType::Trigger},
                                  {"Angry", AnimatorParameterType::Bool},
                                  {"Level", AnimatorParameterType::Int},
                                  {"Speed", AnimatorParameterType::Float}};
        engine::AnimatorLayerData base;
        base.States = {State("Idle", Fade("Idle", 1.0f, 0.5f, 0.5f), true), State("Appear", Fade("Appear", 0.5f, 0, 1)),
                       State("Attack", Fade("Attack", 0.5f, 1, 0)), State("Rage", nullptr)};
        base.States[0].Transitions = {
            {"Attack", false, 1, {{ConditionMode::If, "Hit"}}},
            {"Rage", false, 1, {{ConditionMode::If, "Angry"}, {ConditionMode::Greater, "Level", 2}}}};
        // No condition, just an exit time: the state is left once its normalized time reaches 1.
        base.States[1].Transitions = {{"Idle", true, 1.0f, {}}};
        // Idle and Appear have recorders; entering or leaving the other states adds nothing to the
        // list.
        base.States[1].Behaviours = {std::make_shared<Recorder>(Events)};
        base.States[0].Behaviours = {std::make_shared<Recorder>(Events)};
        engine::AnimatorLayerData buttons;
        buttons.Name = "Buttons";
        buttons.DefaultWeight = 0;
        buttons.States = {State("Button_Idle", nullptr), State("Button_Fail", Fade("Button_Fail", 0.25f, 1, 0.2f))};
        // The layers are copied here, so they have to be complete by now.
        controller->Layers = {base, buttons};
        Controller = controller;
        A->Controller = Controller;
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    std::shared_ptr<std::vector<std::string>> Events = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<const AnimatorController> Controller;
    SceneObject* Node = SceneObject::Create("Slot");
    engine::CanvasGroup* Group = Node->AddComponent<engine::CanvasGroup>();
    Animator* A = Node->AddComponent<Animator>();
};

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextUpdateAndUpdateZeroAppliesItAtOnce) {
    // The first update enters the layer's first state as the default.
    A->Update(0);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    A->Play("Appear", 0, 0);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    A->Update(0);
    const auto info = A->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Appear"));
    // The name may carry its layer in front. The base layer was given no name and answers to "Base
    // Layer"; another layer's prefix does not match.
    EXPECT_TRUE(info.IsName("Base Layer.Appear"));
    EXPECT_FALSE(info.IsName("Buttons.Appear"));
    EXPECT_EQ(info.NormalizedTime, 0.0f);
    EXPECT_EQ(info.Length, 0.5f);
    EXPECT_EQ(info.ShortNameHash, Animator::StringToHash("Appear"));
    EXPECT_EQ(info.FullPathHash, Animator::StringToHash("Base Layer.Appear"));
    // The update that enters the state also writes its pose: Appear starts at 0, where Idle shows
    // 0.5.
    EXPECT_EQ(Group->Alpha(), 0.0f);
}

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneAndTheClipHoldsItsEnd) {
    A->Play("Attack", 0, 0);
    Eng.RunFrames(5, 0.1f);
    auto info = A->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    // Five frames of 0.1 s play the 0.5 s clip once. The time is not clamped, so ten frames give
    // 2.0.
    EXPECT_GE(info.NormalizedTime, 1.0f);
    EXPECT_EQ(Group->Alpha(), 0.0f);
    Eng.RunFrames(5, 0.1f);
    info = A->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack")); // no transition out: it stays
    EXPECT_NEAR(info.NormalizedTime, 2.0f, 1e-5f);
    EXPECT_EQ(Group->Alpha(), 0.0f);
}

TEST_F(AnimatorTest, AnExitTimeTransitionLeavesWhenTheClipHasPlayedThrough) {
    A->Play("Appear");
    Eng.RunFrames(4, 0.1f);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Appear"));
    Eng.RunFrame(0.1f);
    const auto info = A->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // Idle begins at 0 in the update that left Appear; this frame's time is not applied to it as
    // well.
    EXPECT_EQ(info.NormalizedTime, 0.0f);
    EXPECT_TRUE(info.Loop);
    // Played before the first update: the default state is never entered.
    EXPECT_EQ(*Events, (std::vector<std::string>{"enter Appear 0", "exit Appear", "enter Idle 0"}));
}

TEST_F(AnimatorTest, TriggersFireOneTransitionAndAreConsumed) {
    // Enters Idle first, since the Hit transition starts from there.
    A->Update(0);
    A->SetTrigger("Hit");
    A->Update(0.1f);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    // Goes back by hand because Attack has no transition out. A trigger still set would lead
    // straight to Attack again in the next update.
    A->Play("Idle", 0, 0);
    A->Update(0.1f);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Idle")); // the trigger was used up

    A->SetTrigger("Hit");
    A->ResetTrigger("Hit");
    A->Update(0.1f);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ConditionsOnBoolsAndNumbersMustAllHold) {
    A->Update(0);
    A->SetBool("Angry", true);
    A->SetInteger("Level", 2);
    A->Update(0.1f);
    // Greater is strict: a level of 2 does not pass the threshold of 2, although Angry is set.
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    A->SetInteger("Level", 3);
    A->Update(0.1f);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Rage"));
    EXPECT_TRUE(A->GetBool("Angry")); // bools are not consumed
    EXPECT_EQ(A->GetInteger("Level"), 3);
    // No transition uses this parameter; the value is simply read back.
    A->SetFloat("Speed", 1.5f);
    EXPECT_EQ(A->GetFloat("Speed"), 1.5f);
}

TEST_F(AnimatorTest, ParametersByNameAndType) {
    EXPECT_TRUE(A->HasParameter("Hit"));
    EXPECT_FALSE(A->HasParameter("Jump"));
    A->SetTrigger("Jump");
    EXPECT_TRUE(Log.HasWarning("parameter 'Jump' does not exist"));
    // The name exists but with another type, which gives its own warning.
    A->SetBool("Hit", true);
    EXPECT_TRUE(Log.HasWarning("parameter 'Hit' is a trigger"));
}

TEST_F(AnimatorTest, PlayFindsTheFirstLayerWithTheStateAndLayerWeightsBlend) {
    A->Update(0);
    // Layer -1 searches the layers in order. The base layer has no such state, so the request goes
    // to layer 1 and the base layer keeps playing Idle.
    A->Play("Button_Fail", -1, 0);
    A->Update(0);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(1).IsName("Button_Fail"));
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Weight 0: the button layer shows nothing.
    EXPECT_EQ(A->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(Group->Alpha(), 0.5f);
    A->SetLayerWeight(1, 1);
    // No time passes, but the pose is written again with the new weight.
    A->Update(0);
    EXPECT_EQ(Group->Alpha(), 1.0f);
    A->SetLayerWeight(1, 0.5f);
    // The base layer writes its 0.5 again before the blend. Blending over the 1.0 left by the last
    // update would stay at 1.0.
    A->Update(0);
    EXPECT_NEAR(Group->Alpha(), 0.75f, 1e-6f); // halfway from the base pose (0.5) to the layer's (1)
    // The base layer has full weight without the fixture setting it.
    EXPECT_EQ(A->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(A->GetLayerIndex("Buttons"), 1);
    EXPECT_EQ(A->GetLayerName(1), "Buttons");
}

TEST_F(AnimatorTest, HasStateAndClipsOfTheController) {
    EXPECT_TRUE(A->HasState("Attack"));
    EXPECT_FALSE(A->HasState("Button_Fail")); // layer 0 only
    EXPECT_TRUE(A->HasState(1, Animator::StringToHash("Button_Fail")));
    // The hash may be of the short name or of the name with its layer in front.
    EXPECT_TRUE(A->HasState(1, Animator::StringToHash("Buttons.Button_Fail")));
    const auto clips = A->AnimationClips();
    // Clips come layer by layer in state order. Rage and Button_Idle have none and are left out,
    // so the fourth is the button layer's.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[1]->Name, "Appear");
    EXPECT_EQ(clips[1]->Duration(), 0.5f);
    EXPECT_EQ(clips[3]->Name, "Button_Fail");
}

TEST_F(AnimatorTest, ReplayingFromZeroReentersAndKeepTimeLeavesAPlayingStateAlone) {
    A->Play("Appear", 0, 0);
    Eng.RunFrames(2, 0.1f);
    A->Play("Appear");
    A->Update(0);
    // Without a start time, Play on the state already playing keeps its progress: 0.2 s of 0.5 s.
    EXPECT_NEAR(A->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.4f, 1e-5f);
    Events->clear();
    A->Play("Appear", 0, 0);
    A->Update(0);
    EXPECT_EQ(A->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.0f);
    // An explicit start time restarts even the current state, with a full exit and entry.
    EXPECT_EQ(*Events, (std::vector<std::string>{"exit Appear", "enter Appear 0"}));
    // The start time is normalized, so 0.5 means half the clip and not half a second.
    A->Play("Attack", 0, 0.5f);
    A->Update(0);
    EXPECT_EQ(A->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.5f);
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehaviours) {
    // Copied before the first update, so neither animator has entered a state yet.
    SceneObject* copy = SceneObject::Instantiate(*Node);
    auto* other = copy->GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    A->Play("Appear", 0, 0);
    A->Update(0);
    other->Update(0);
    EXPECT_EQ(std::count(Events->begin(), Events->end(), "enter Appear 0"), 1);
    // The copy did not receive the Play request and enters its default state. One entry of each
    // kind shows that neither animator triggers the other's behaviours.
    EXPECT_EQ(std::count(Events->begin(), Events->end(), "enter Idle 0"), 1);
}

TEST_F(AnimatorTest, DeactivationResetsUnlessTheStateIsKept) {
    A->Play("Attack", 0, 0);
    Eng.RunFrames(2, 0.1f);
    A->SetBool("Angry", true);
    Node->SetActive(false);
    Node->SetActive(true);
    // Deactivation dropped the state and the parameters, so this update enters the default state
    // again.
    A->Update(0);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(A->GetBool("Angry"));

    A->KeepStateOnDisable = true;
    A->Play("Attack", 0, 0);
    Eng.RunFrames(2, 0.1f);
    Node->SetActive(false);
    Node->SetActive(true);
    A->Update(0);
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    // Two frames before the deactivation make 0.2 s of 0.5 s, and the update by hand adds nothing.
    EXPECT_NEAR(A->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndChangeNothing) {
    A->Update(0);
    A->Play("Dance");
    A->Update(0);
    EXPECT_TRUE(Log.HasWarning("state 'Dance' could not be found"));
    EXPECT_TRUE(A->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTimeStands) {
    engine::Time::SetTimeScale(0);
    A->Play("Attack", 0, 0);
    Eng.RunFrames(2, 0.1f);
    // The state is entered even while time stands still; it just does not advance.
    EXPECT_EQ(A->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.0f);
    A->UpdateMode = engine::AnimationUpdate::Unscaled;
    Eng.RunFrames(2, 0.1f);
    // The switch takes effect on the running state: 0.2 s of unscaled time out of 0.5 s.
    EXPECT_NEAR(A->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.4f, 1e-5f);
}

// The screens' wait on an animator state: play from the start, update once with no time, then at
// each end of frame finish when layer 0 reached normalized time 1 or plays another state.
engine::Routine CoWaitState(Animator* animator, std::string name, int& frames, bool& done) {
    // The explicit start at 0 restarts the state if it is already playing, perhaps past its end,
    // where the wait would otherwise be over at once.
    animator->Play(name, -1, 0);
    // Play alone leaves the old state current. Entering the new one now keeps the first check
    // below from seeing the old name and ending the wait.
    animator->Update(0);
    for (;;) {
        co_await engine::EndOfFrame();
        const auto info = animator->GetCurrentAnimatorStateInfo(0);
        // The name test covers states that leave by themselves: Appear is already Idle at time 0
        // on its last frame, so its own time is never seen at 1. Only layer 0 is looked at, so the
        // wait lasts only for a state of that layer.
        if (info.NormalizedTime >= 1.0f || !info.IsName(name)) {
            break;
        }
        ++frames;
    }
    done = true;
}

TEST_F(AnimatorTest, AWaitOnAStateEndsWhenItHasPlayedThroughOrWasLeft) {
    int frames = 0;
    bool done = false;
    A->StartRoutine(CoWaitState(A, "Attack", frames, done));
    Eng.RunFrames(4, 0.1f);
    EXPECT_FALSE(done);
    Eng.RunFrame(0.1f);
    EXPECT_TRUE(done);
    // The ends of frames 1 to 4 see 0.2 to 0.8 and count; the fifth sees 1 and finishes.
    EXPECT_EQ(frames, 4);

    // Appear leaves for Idle at its end: the wait ends on that frame as well.
    frames = 0;
    done = false;
    // The counter and flag can be used again because the first routine, which held references to
    // them, has finished.
    A->StartRoutine(CoWaitState(A, "Appear", frames, done));
    Eng.RunFrames(5, 0.1f);
    EXPECT_TRUE(done);
}

TEST_F(AnimatorTest, WithoutAControllerEverythingIsEmpty) {
    auto* bare = SceneObject::Create("Bare")->AddComponent<Animator>();
    // Updating without a controller has to be harmless, and the queries below answer with empty
    // values. Play is the call that logs a warning.
    bare->Update(0.1f);
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).Name, "");
    EXPECT_FALSE(bare->HasState("Idle"));
    EXPECT_FALSE(bare->HasParameter("Hit"));
    EXPECT_TRUE(bare->AnimationClips().empty());
    EXPECT_EQ(bare->LayerCount(), 0);
    bare->Play("Idle");
    EXPECT_TRUE(Log.HasWarning("has no controller"));
}

} // namespace
