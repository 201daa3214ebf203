/*
 * Plays named animations on numbered tracks and checks which entry is current, how far its time
 * has run and in what order its events are told. Setting an animation replaces a track's current
 * entry and its queue, while adding one queues it behind the last entry with a delay. The engine's
 * frames advance the entries and hand over between them. The fixture builds one skeleton with four
 * animations and two skins, and collects what listeners hear in a shared list.
 */
#include "engine/anim/SkeletalModel.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::SkeletalModel;
using engine::TrackEntry;
using engine::TrackEntryPtr;

namespace {

class SkeletalModelTest : public ::testing::Test {
protected:
    SkeletalModelTest() {
        auto data = std::make_shared<engine::SkeletonData>();
        data->Name = "hero";
        // Each animation has a name, a duration in seconds and its events. Only "attack" has one:
        // "hit" at 0.2 s with the integer 3, which Listen records as "event hit 3".
        data->Animations = {{"idle", 1.0f, {}},
                            {"attack", 0.5f, {{"hit", 0.2f, 3, 0, ""}}},
                            {"attack_ready", 0.3f, {}},
                            {"dead", 1.2f, {}}};
        data->Skins = {"default", "gold"};
        Model->Skeleton = data;
    }

    // Names of what the model told, in order: "start attack", "complete attack", "end attack", "event hit".
    void Listen(const TrackEntryPtr& entry) {
        // The listeners append to the one list of the fixture, so the order between two entries
        // shows as well as the order within one.
        entry->Started.AddListener([this](TrackEntry& e) { Told.push_back("start " + e.AnimationName()); });
        entry->Completed.AddListener([this](TrackEntry& e) { Told.push_back("complete " + e.AnimationName()); });
        entry->Ended.AddListener([this](TrackEntry& e) { Told.push_back("end " + e.AnimationName()); });
        entry->EventRaised.AddListener([this](TrackEntry&, const engine::SkeletalEventData& d) {
            Told.push_back("event " + d.Name + " " + std::to_string(d.Int));
        });
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    SceneObject* Node = SceneObject::Create("Model");
    SkeletalModel* Model = Node->AddComponent<SkeletalModel>();
    std::vector<std::string> Told;
};

TEST_F(SkeletalModelTest, AnimationsByNameWithTheirDurations) {
    EXPECT_TRUE(Model->HasAnimation("dead"));
    EXPECT_FALSE(Model->HasAnimation("fly"));
    EXPECT_EQ(Model->Duration("attack_ready"), 0.3f);
    // An unknown name has a duration of zero, and a model that plays nothing has an empty
    // animation name.
    EXPECT_EQ(Model->Duration("fly"), 0.0f);
    EXPECT_EQ(Model->AnimationName(), "");
}

TEST_F(SkeletalModelTest, PlayOnceThenQueuedIdleLoopingTakesOverAtTheEnd) {
    TrackEntryPtr attack = Model->SetAnimation(0, "attack", false);
    ASSERT_NE(attack, nullptr);
    TrackEntryPtr idle = Model->AddAnimation(0, "idle", true, 0);
    ASSERT_NE(idle, nullptr);
    // A delay of 0 asks for the end of the previous entry, so it is stored as the 0.5 s that
    // "attack" lasts.
    EXPECT_EQ(idle->Delay(), 0.5f);
    // The listeners come after SetAnimation and still hear "start attack", so the start is told
    // during a later update and not inside that call.
    Listen(attack);
    Listen(idle);
    EXPECT_EQ(Model->AnimationName(), "attack");
    Eng.RunFrames(4, 0.1f);
    EXPECT_EQ(Model->AnimationName(), "attack");
    EXPECT_EQ(Told, (std::vector<std::string>{"start attack", "event hit 3"}));
    // At 0.6 s "attack" is over since 0.5 s. The remaining 0.1 s goes to "idle" and is not lost in
    // the handover, as its track time shows.
    Eng.RunFrames(2, 0.1f);
    EXPECT_EQ(Model->AnimationName(), "idle");
    EXPECT_EQ(Model->GetCurrent(0), idle);
    EXPECT_NEAR(idle->TrackTime(), 0.1f, 1e-5f);
    EXPECT_EQ(Told,
              (std::vector<std::string>{"start attack", "event hit 3", "complete attack", "end attack", "start idle"}));
    EXPECT_TRUE(attack->IsComplete());
}

TEST_F(SkeletalModelTest, ALoopingEntryCompletesEveryPassAndHoldsNoEnd) {
    TrackEntryPtr idle = Model->SetAnimation(0, "idle", true);
    int completions = 0;
    Model->Completed.AddListener([&](TrackEntry&) { ++completions; });
    // The 1 s loop completes at 1 s and at 2 s within these 2.5 s. The animation time is the
    // position inside the third pass, 0.5 s.
    Eng.RunFrames(25, 0.1f);
    EXPECT_EQ(completions, 2);
    EXPECT_NEAR(idle->AnimationTime(), 0.5f, 1e-4f);
    EXPECT_EQ(Model->AnimationName(), "idle");
}

TEST_F(SkeletalModelTest, QueuedAfterALoopItStartsAtTheEndOfTheCurrentPass) {
    Model->SetAnimation(0, "idle", true);
    Eng.RunFrames(13, 0.1f); // 1.3 s: in the second pass
    TrackEntryPtr attack = Model->AddAnimation(0, "attack", false);
    // The track stands at 1.3 s in a 1 s loop, so the next pass ends at 2.0 s, counted from the
    // start of "idle".
    EXPECT_NEAR(attack->Delay(), 2.0f, 1e-5f);
    // This reaches 1.9 s, still before the handover, and the two frames after it reach 2.1 s.
    Eng.RunFrames(6, 0.1f);
    EXPECT_EQ(Model->AnimationName(), "idle");
    Eng.RunFrames(2, 0.1f);
    EXPECT_EQ(Model->AnimationName(), "attack");
}

TEST_F(SkeletalModelTest, APositiveDelayCountsFromTheStartOfThePreviousEntry) {
    Model->SetAnimation(0, "dead", false);
    TrackEntryPtr next = Model->AddAnimation(0, "idle", true, 0.3f);
    // A positive delay is kept as given, so "idle" cuts "dead" off at 0.3 s of its 1.2 s.
    EXPECT_EQ(next->Delay(), 0.3f);
    Eng.RunFrames(2, 0.1f);
    EXPECT_EQ(Model->AnimationName(), "dead");
    Eng.RunFrame(0.1f);
    EXPECT_EQ(Model->AnimationName(), "idle");
}

TEST_F(SkeletalModelTest, AddingToAnEmptyTrackWaitsOnlyItsDelay) {
    Model->AddAnimation(1, "attack", false, 0.2f);
    // With nothing before it, the added entry is current at once, even while it waits. After 0.3 s
    // less the 0.2 s delay its own time is 0.1 s.
    EXPECT_EQ(Model->GetCurrent(1)->AnimationName(), "attack");
    Eng.RunFrames(3, 0.1f);
    EXPECT_NEAR(Model->GetCurrent(1)->TrackTime(), 0.1f, 1e-5f);
}

TEST_F(SkeletalModelTest, SetAnimationReplacesTheCurrentEntryAndItsQueue) {
    TrackEntryPtr first = Model->SetAnimation(0, "attack_ready", false);
    TrackEntryPtr queued = Model->AddAnimation(0, "attack", false);
    Listen(first);
    Listen(queued);
    Eng.RunFrame(0.1f);
    // Drops what the first frame told, leaving only the effects of the replacement.
    Told.clear();
    Model->SetAnimation(0, "dead", false);
    Eng.RunFrame(0.1f);
    // The queued entry never started, yet it is told its end too, after the current one.
    EXPECT_EQ(Told, (std::vector<std::string>{"end attack_ready", "end attack"}));
    EXPECT_EQ(Model->AnimationName(), "dead");
    Eng.RunFrames(10, 0.1f);
    EXPECT_EQ(Model->AnimationName(), "dead"); // held at its end
}

TEST_F(SkeletalModelTest, UnknownAnimationIsAnErrorAndLeavesTheTrack) {
    Model->SetAnimation(0, "idle", true);
    EXPECT_EQ(Model->SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(Model->AddAnimation(0, "fly", true), nullptr);
    // Each of the two failed calls logs one error and returns null, and the looping "idle" goes
    // on.
    EXPECT_EQ(Log.CountErrors("animation not found: fly"), 2);
    EXPECT_EQ(Model->AnimationName(), "idle");
}

TEST_F(SkeletalModelTest, TimeScalesMultiplyAndTimeScaleZeroStalls) {
    Model->TimeScale = 2;
    TrackEntryPtr idle = Model->SetAnimation(0, "idle", true);
    // The model's scale of 2 turns 0.1 s into 0.2 s. With the entry's 0.5 on top the factor is 1,
    // so the next frame adds 0.1 s. A global scale of zero then adds nothing.
    Eng.RunFrame(0.1f);
    EXPECT_NEAR(idle->TrackTime(), 0.2f, 1e-5f);
    idle->SetTimeScale(0.5f);
    Eng.RunFrame(0.1f);
    EXPECT_NEAR(idle->TrackTime(), 0.3f, 1e-5f);
    engine::Time::SetTimeScale(0);
    Eng.RunFrame(0.1f);
    EXPECT_NEAR(idle->TrackTime(), 0.3f, 1e-5f);
}

TEST_F(SkeletalModelTest, SkinsAndTheInitialAnimation) {
    SceneObject* other = SceneObject::Create("Other");
    // The initial animation and skin are taken up on waking, so they have to be set while the
    // object is inactive.
    other->SetActive(false);
    auto* model = other->AddComponent<engine::SkeletalGraphic>();
    model->Skeleton = Model->Skeleton;
    model->InitialAnimation = "idle";
    model->InitialSkin = "gold";
    other->SetActive(true);
    EXPECT_EQ(model->AnimationName(), "idle");
    EXPECT_EQ(model->Skin(), "gold");
    EXPECT_TRUE(model->GetCurrent(0)->Loop());
    EXPECT_FALSE(model->SetSkin("silver"));
    EXPECT_TRUE(Log.HasWarning("skin not found: silver"));
    EXPECT_EQ(model->Skin(), "gold");
    EXPECT_NE(other->GetComponent<SkeletalModel>(), nullptr); // the UI model is a model too
}

TEST_F(SkeletalModelTest, AListenerMayDestroyTheModel) {
    TrackEntryPtr attack = Model->SetAnimation(0, "attack", false);
    Model->AddAnimation(0, "idle", true);
    // Completion comes at about 0.5 s, so the node is destroyed while its own model is updating,
    // with "idle" still queued. The update has to cope with that, and the remaining frames run
    // without the model.
    attack->Completed.AddListener([this](TrackEntry&) { engine::Object::DestroyImmediate(Node); });
    Eng.RunFrames(6, 0.1f);
    EXPECT_TRUE(attack->IsComplete());
    EXPECT_EQ(attack->AnimationName(), "attack"); // the entry keeps its data alive
}

} // namespace
