/*
 * Tests clips directly, without a player: how long they last, how their properties are named, and
 * what sampling writes. A curve finds its object by a path relative to the sampled root and its
 * component by the property. Sampling takes a time and a weight and changes the components at
 * once, so no frame has to run.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;

namespace {

TEST(AnimationClipTest, DurationIsTheLengthOrElseTheLastKeyOrEvent) {
    AnimationClip clip;
    clip.Curves = {{"", AnimatedProperty::GroupAlpha, AnimationCurve::Linear(0, 0, 0.75f, 1)}};
    EXPECT_EQ(clip.Duration(), 0.75f);
    // The event at 1.25 lies after the last key at 0.75, so it sets the duration.
    clip.Events = {{1.25f, "End", "", 0, 0}};
    EXPECT_EQ(clip.Duration(), 1.25f);
    // A set Length wins even when keys and events lie beyond it.
    clip.Length = 0.5f;
    EXPECT_EQ(clip.Duration(), 0.5f);
    EXPECT_FALSE(clip.IsLooping());
    clip.Wrap = engine::WrapMode::PingPong;
    EXPECT_TRUE(clip.IsLooping());
}

TEST(AnimationClipTest, PropertyNamesRoundTrip) {
    // The loop relies on Active being the last enumerator; a property added after it would go
    // untested.
    for (int p = 0; p <= static_cast<int>(AnimatedProperty::Active); ++p) {
        const auto property = static_cast<AnimatedProperty>(p);
        const std::string_view name = engine::PropertyName(property);
        ASSERT_FALSE(name.empty()) << p;
        AnimatedProperty parsed = AnimatedProperty::Active;
        ASSERT_TRUE(engine::PropertyFromName(name, parsed)) << name;
        EXPECT_EQ(parsed, property);
    }
    // A failed lookup must leave the caller's value as it was.
    AnimatedProperty untouched = AnimatedProperty::ColorG;
    EXPECT_FALSE(engine::PropertyFromName("color.x", untouched));
    EXPECT_EQ(untouched, AnimatedProperty::ColorG);
}

TEST(AnimationClipTest, SampleWritesTheCurvesAndBlendsByWeight) {
    testsupport::LogCapture log;
    engine::Engine eng;
    auto* root = engine::SceneObject::Create("Root");
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* graphic = engine::SceneObject::Create("Child", root)->AddComponent<engine::Graphic>();
    AnimationClip clip;
    // An empty path means the sampled root itself.
    clip.Curves = {{"", AnimatedProperty::GroupAlpha, AnimationCurve::Linear(0, 0, 1, 1)},
                   {"Child", AnimatedProperty::ColorR, AnimationCurve::Linear(0, 1, 1, 0)},
                   {"Child", AnimatedProperty::ColorG, AnimationCurve::Constant(0, 1, 0.25f)}};
    clip.SampleOnto(*root, 0.5f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-6f);
    EXPECT_NEAR(graphic->GetColor().r, 0.5f, 1e-6f);
    EXPECT_NEAR(graphic->GetColor().g, 0.25f, 1e-6f);
    // Half weight: half way from what is shown to the clip's value; past the last key it holds.
    clip.SampleOnto(*root, 3.0f, 0.5f);
    // From 0.5 half way to the end value 1 gives 0.75; red goes from 0.5 half way to 0, which is
    // 0.25.
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-6f);
    EXPECT_NEAR(graphic->GetColor().r, 0.25f, 1e-6f);
    // At time 0 the curve's value is 0, so any weight above zero would pull the alpha down.
    clip.SampleOnto(*root, 0.0f, 0.0f); // no weight: nothing
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-6f);
}

} // namespace
