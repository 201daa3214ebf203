/*
 * Tests three widgets that show a changing number: a count-up text, a text that flashes while it
 * counts, and a label that shows a difference and plays a clip. Each fixture builds its widget on
 * a node inside its own engine, and the tests start a change and then step frames by hand, so that
 * the number can be checked after a known amount of engine time. The frame counts are chosen
 * against the durations: enough to be half way, or enough to be past the end.
 */
#include "ui/CurrencyAnimation.h"
#include "ui/TextChangeEffect.h"
#include "ui/TextLerpValue.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "ui/UiColors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::kFrame;

// The number a text shows, separators removed.
long long Shown(const engine::Text& text) {
    // "1,200" is read as 1200. Text without a leading number makes stoll throw, which gtest
    // reports as a failure instead of a wrong number being compared.
    std::string digits;
    for (char c : text.GetText()) {
        if (c != ',') {
            digits.push_back(c);
        }
    }
    return std::stoll(digits);
}

// The log capture and the engine are members, so both exist before the constructor body makes the
// node. Completes counts the calls of the completion callback, which lets tests tell one call from
// two.
class CountUpTest : public ::testing::Test {
protected:
    CountUpTest() {
        Node = engine::SceneObject::Create("Score");
        Node->AddComponent<engine::RectTransform>();
        Text = Node->AddComponent<engine::Text>();
        Count = Node->AddComponent<TextLerpValue>();
        Count->SetOnComplete([this] { ++Completes; });
        testsupport::RunFrames(1); // a frame has passed: the frame time is one 60th of a second
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    engine::SceneObject* Node = nullptr;
    engine::Text* Text = nullptr;
    TextLerpValue* Count = nullptr;
    int Completes = 0;
};

TEST_F(CountUpTest, CountsUpWithSeparatorsAndCompletesOnce) {
    EXPECT_EQ(Text->GetText(), "0") << "the current value is shown when the widget is made";
    Count->Play(1200, 0.5f);
    EXPECT_EQ(Count->valueTarget, 1200);
    EXPECT_NEAR(Shown(*Text), 40, 1) << "the first step runs at once: 1/60 s of 0.5 s";
    std::vector<long long> seen{Shown(*Text)};
    // Play made the first step itself, so these 14 frames bring the count to 15 steps, or 0.25 s
    // of 0.5 s, which is 600 of 1200.
    for (int i = 0; i < 14; ++i) {
        testsupport::RunFrames(1);
        seen.push_back(Shown(*Text));
    }
    EXPECT_NEAR(Shown(*Text), 600, 1) << "half way after 15 steps";
    EXPECT_EQ(Completes, 0);
    // 45 steps in all, where 30 are enough: the frames after the end must neither move the number
    // nor complete again.
    for (int i = 0; i < 30; ++i) {
        testsupport::RunFrames(1);
        seen.push_back(Shown(*Text));
    }
    EXPECT_EQ(Text->GetText(), "1,200");
    EXPECT_EQ(Count->value, 1200);
    EXPECT_EQ(Completes, 1);
    // Frame by frame the number may stand still but must not fall back.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1]) << "step " << i;
    }
    testsupport::RunFrames(10);
    EXPECT_EQ(Completes, 1);
}

TEST_F(CountUpTest, OnAnInactiveWidgetTheTargetIsShownAtOnceWithoutCompleting) {
    Node->SetActive(false);
    Count->Play(1200, 0.5f);
    EXPECT_EQ(Text->GetText(), "1,200");
    // 40 frames are more than the 30 steps a 0.5 s count takes, so a count that had started after
    // all would have completed by now.
    testsupport::RunFrames(40);
    EXPECT_EQ(Completes, 0);
}

TEST_F(CountUpTest, APlayDuringACountEndsAtTheNewTarget) {
    Count->Play(1200, 0.5f);
    testsupport::RunFrames(10);
    // About 440 is shown here: the step made by Play and ten frames are 11 of 30 steps towards
    // 1200.
    const long long reached = Shown(*Text);
    Count->Play(500, 0.1f); // shorter than what is left of the first count
    EXPECT_GE(Shown(*Text), reached) << "the new count starts from the number shown";
    // The first count had 19 steps left. If it were still running, these 60 frames would let it
    // write 1,200 over the 500 and complete a second time.
    testsupport::RunFrames(60);
    EXPECT_EQ(Text->GetText(), "500");
    EXPECT_EQ(Count->value, 500);
    EXPECT_EQ(Completes, 1) << "only the count that ran to its end completes";
}

TEST_F(CountUpTest, SetValueDuringACountStopsItThere) {
    Count->Play(1200, 0.5f);
    testsupport::RunFrames(10);
    Count->SetValue(77);
    EXPECT_EQ(Text->GetText(), "77");
    // Long enough for the rest of the stopped count to have run, so a count that went on would
    // show up as a number other than 77.
    testsupport::RunFrames(60);
    EXPECT_EQ(Text->GetText(), "77");
    EXPECT_EQ(Completes, 0);
}

TEST_F(CountUpTest, DisablingJumpsTheValueToItsTargetWithoutRedrawing) {
    Count->Play(1200, 0.5f);
    testsupport::RunFrames(5);
    // Six of 30 steps are done, so the text shows about 240. Disabling moves value to 1200 while
    // the text stays at that earlier number, so the two differ from here on.
    const std::string shown = Text->GetText();
    Count->SetEnabled(false);
    EXPECT_EQ(Count->value, 1200);
    EXPECT_EQ(Text->GetText(), shown);
}

TEST(TextLerpValueLerp, TruncatesTowardsZeroInSinglePrecision) {
    engine::Engine eng;
    auto* node = engine::SceneObject::Create("N");
    auto* count = node->AddComponent<TextLerpValue>();
    EXPECT_EQ(count->Lerp(0, 1200, 0.5f), 600);
    EXPECT_EQ(count->Lerp(100, 80, 0.5f), 90);
    EXPECT_EQ(count->Lerp(0, -7, 0.5f), -3) << "-3.5 truncates towards zero";
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it becomes 16777216 before
    // it is multiplied.
    EXPECT_EQ(count->Lerp(0, 16777217, 1.0f), 16777216) << "the difference is a float";
}

// ---- change flash --------------------------------------------------------------------------------------

class ChangeFlashTest : public ::testing::Test {
protected:
    // Scale and colour are set before the effect is added, because it takes its normal look from
    // them when it wakes. Neither is a default: a scale of 2 and an alpha of 0.5 show whether the
    // values were really read.
    ChangeFlashTest() {
        Node = engine::SceneObject::Create("Gold");
        Node->AddComponent<engine::RectTransform>()->SetLocalScale({2, 2, 1});
        Text = Node->AddComponent<engine::Text>();
        Text->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
        Effect = Node->AddComponent<TextChangeEffect>();
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    engine::SceneObject* Node = nullptr;
    engine::Text* Text = nullptr;
    TextChangeEffect* Effect = nullptr;
};

TEST_F(ChangeFlashTest, RemembersTheLookItWokeWithAlphaForcedOpaque) {
    EXPECT_EQ(Effect->normalColor, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(Effect->normalScale, (engine::Vector3{2, 2, 1}));
    EXPECT_EQ(Effect->TargetText(), Text);
}

TEST_F(ChangeFlashTest, AnUnchangedNumberIsOnlyShown) {
    Effect->SetNum(100, 100, 1);
    EXPECT_EQ(Text->GetText(), "100");
    testsupport::RunFrames(10);
    // The alpha is still 0.5. Had the effect run and restored normalColor, it would be 1, so this
    // also shows that no flash took place.
    EXPECT_EQ(Text->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(Node->GetComponent<engine::Transform>()->LocalScale(), (engine::Vector3{2, 2, 1}));
}

// One change of the number and the tint expected with it; Name becomes the end of the test's name.
struct FlashCase {
    std::string Name;
    long long From, To;
    engine::Color Tint;
};

class ChangeFlashCase : public ChangeFlashTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(ChangeFlashCase, TintsShakesCountsAndRestores) {
    const FlashCase& c = GetParam();
    Effect->SetNum(c.From, c.To, 1);
    // No frame has run yet, so the tint must be set by SetNum itself.
    EXPECT_EQ(Text->GetColor(), c.Tint);
    bool shook = false;
    std::vector<long long> seen;
    // 30 frames are about half of the one second asked for, so the number should have left From
    // without having reached To.
    for (int i = 0; i < 30; ++i) {
        testsupport::RunFrames(1);
        seen.push_back(std::stoll(Text->GetText()));
        // Gathered over all the frames, since a shaking scale may pass through its normal value on
        // a single one.
        shook = shook || !(Node->GetComponent<engine::Transform>()->LocalScale() == engine::Vector3{2, 2, 1});
    }
    EXPECT_TRUE(shook);
    // A falling count has From above To, so the bounds are sorted first; every number seen must
    // lie between them.
    const long long low = std::min(c.From, c.To);
    const long long high = std::max(c.From, c.To);
    for (long long v : seen) {
        EXPECT_GE(v, low);
        EXPECT_LE(v, high);
    }
    EXPECT_NE(seen.back(), c.From) << "half way the number has moved";
    EXPECT_NE(seen.back(), c.To);
    // 70 frames in all, past the 60 that one second takes.
    testsupport::RunFrames(40);
    EXPECT_EQ(Text->GetText(), std::to_string(c.To));
    // Compared with normalColor and not with the starting colour: the flash leaves the text
    // opaque, although it began with an alpha of 0.5.
    EXPECT_EQ(Text->GetColor(), Effect->normalColor);
    EXPECT_EQ(Node->GetComponent<engine::Transform>()->LocalScale(), (engine::Vector3{2, 2, 1}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeFlashCase,
                         ::testing::Values(FlashCase{"Fall", 100, 80, Rgb255(245, 117, 117)},
                                           FlashCase{"Rise", 1000, 4000, Rgb255(166, 219, 84)}),
                         [](const ::testing::TestParamInfo<FlashCase>& info) { return info.param.Name; });

TEST_F(ChangeFlashTest, CountsBeyondThirtyTwoBitsStayInRange) {
    // Both ends are above 2147483647, the largest 32-bit signed number. While counting, an error
    // of one float step is accepted.
    const long long from = 3000000000LL;
    const long long to = 3000100000LL;
    Effect->SetNum(from, to, 1);
    for (int i = 0; i < 30; ++i) {
        testsupport::RunFrames(1);
        const long long shown = std::stoll(Text->GetText());
        EXPECT_GE(shown, from - 256) << "frame " << i << " (single precision steps 256 apart here)";
        EXPECT_LE(shown, to + 256) << "frame " << i;
    }
    testsupport::RunFrames(40);
    // The end has to be exact: 3000100000 is no multiple of 256, so a float cannot hold it and a
    // result left in single precision would show another number.
    EXPECT_EQ(Text->GetText(), "3000100000");
}

TEST_F(ChangeFlashTest, AWidgetDestroyedDuringTheFlashIsLeftAlone) {
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // Taken as a base, so the test does not depend on how many tweens are active beforehand.
    const int idle = tweens.ActiveCount();
    Effect->SetNum(100, 80, 1);
    testsupport::RunFrames(5);
    EXPECT_EQ(tweens.ActiveCount(), idle + 2) << "the shake and the count";
    engine::Object::Destroy(Node);
    testsupport::RunFrames(2); // the end of the first frame destroys, the second advance drops the tweens
    EXPECT_EQ(tweens.ActiveCount(), idle) << "both ended with their targets, well before their second was up";
    testsupport::RunFrames(80); // the tween must not write into the destroyed text (ASan)
}

// ---- change label --------------------------------------------------------------------------------------

class ChangeLabelTest : public ::testing::Test {
protected:
    ChangeLabelTest() {
        auto* node = engine::SceneObject::Create("Hud_Offset");
        auto* animation = node->AddComponent<engine::Animation>();
        // Turned off before a clip is added, so that a clip found playing was started by PlayAni.
        animation->PlayAutomatically = false;
        for (const char* name : {"Hud_Offset_plus", "Hud_Offset_minus"}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->Name = name;
            clip->Length = 1;
            animation->AddClip(clip);
        }
        Plus = engine::SceneObject::Create("Plus", node)->AddComponent<engine::Text>();
        Minus = engine::SceneObject::Create("Minus", node)->AddComponent<engine::Text>();
        Label = node->AddComponent<CurrencyAnimation>();
        // The test sets these references itself, as the node is built in code and not from a
        // template.
        Label->_animation = animation;
        Label->_plus = Plus;
        Label->_minus = Minus;
        Animation = animation;
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    engine::Animation* Animation = nullptr;
    engine::Text* Plus = nullptr;
    engine::Text* Minus = nullptr;
    CurrencyAnimation* Label = nullptr;
};

// Change is the new amount, not the difference, and Before is the text of the old one. An empty
// Clip means that nothing may play.
struct LabelCase {
    std::string Name;
    long long Change;
    std::string Before;
    std::string PlusText, MinusText, Clip;
};

class ChangeLabelCase : public ChangeLabelTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ChangeLabelCase, ShowsTheDifferenceAndPlaysItsClip) {
    const LabelCase& c = GetParam();
    // The label shows Change minus Before: 120 after "100" gives "+20" and 80 gives "-20". Both
    // texts are checked, so the one not used must be empty.
    Label->PlayAni(c.Change, c.Before);
    EXPECT_EQ(Plus->GetText(), c.PlusText);
    EXPECT_EQ(Minus->GetText(), c.MinusText);
    if (c.Clip.empty()) {
        EXPECT_FALSE(Animation->IsPlaying());
    } else {
        EXPECT_TRUE(Animation->IsPlaying(c.Clip));
    }
}

// "FromNegative" is 5 - (-5) = 10, and "Large" needs more than 32 bits. The difference is written
// without separators.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeLabelCase,
                         ::testing::Values(LabelCase{"Rise", 120, "100", "+20", "", "Hud_Offset_plus"},
                                           LabelCase{"Fall", 80, "100", "", "-20", "Hud_Offset_minus"},
                                           LabelCase{"Unchanged", 100, "100", "", "", ""},
                                           LabelCase{"FromNegative", 5, "-5", "+10", "", "Hud_Offset_plus"},
                                           LabelCase{"Large", 5000000000LL, "0", "+5000000000", "", "Hud_Offset_plus"}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.Name; });

TEST_F(ChangeLabelTest, TextThatIsNoPlainIntegerIsReportedAndChangesNothing) {
    // A number with separators is refused as a whole; reading just the part before the comma would
    // give 1 and a label of "+119".
    Label->PlayAni(120, "1,000");
    EXPECT_TRUE(Log.HasError("'1,000' is not a plain integer"));
    EXPECT_EQ(Plus->GetText(), "");
    EXPECT_FALSE(Animation->IsPlaying());
}

} // namespace
