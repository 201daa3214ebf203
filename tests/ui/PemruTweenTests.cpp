#include "ui/PemruTween.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Pemru::Tween;
using engine::SceneObject;
using engine::Vector3;
using testsupport::RunFrames;

constexpr float kStep = 0.1f;

std::vector<float> Components(Vector3 v) {
    return {v.x, v.y, v.z};
}

// The colour of the Image on the tween's object: the family leaves colour access to its members.
class ImageColorTween : public PemruTweenGenericColor {
public:
    void SetValue(engine::Color value) override { Image()->SetColor(value); }
    engine::Color GetValue() override { return Image()->GetColor(); }

private:
    engine::Image* Image() { return Owner()->GetOrAddComponent<engine::Image>(); }
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        RunFrames(1, kStep); // the smoothed frame time is one step from here on
    }

    static engine::Transform* TransformOf(SceneObject* node) { return node->GetOrAddComponent<engine::Transform>(); }

    testsupport::LogCapture Log;
    engine::Engine Eng;
};

// ---- every kind, start / middle / end --------------------------------------------------------------------

struct KindCase {
    const char* Name;
    // Adds the tween (absolute, From = 0-ish, To = 10-ish, not yet playing) to `node` and returns it.
    std::function<PemruTween*(SceneObject*)> Add;
    std::function<std::vector<float>(SceneObject*)> Read;
    std::vector<float> From;
    std::vector<float> To;
};

template <class T, class V> PemruTween* AddValued(SceneObject* node, V from, V to) {
    T prototype;
    prototype.SetAbsolute(true);
    prototype.SetFrom(from);
    prototype.SetTo(to);
    return node->AddComponent<T>(prototype);
}

std::vector<float> Lerp(const std::vector<float>& a, const std::vector<float>& b, float f) {
    std::vector<float> out;
    for (size_t i = 0; i < a.size(); ++i) {
        out.push_back(a[i] + (b[i] - a[i]) * f);
    }
    return out;
}

const KindCase kKinds[] = {
    {"Position",
     [](SceneObject* n) {
         return AddValued<PemruTweenPosition>(n, Vector3{0, 0, 0}, Vector3{10, -20, 5});
     },
     [](SceneObject* n) { return Components(n->GetComponent<engine::Transform>()->LocalPosition()); },
     {0, 0, 0},
     {10, -20, 5}},
    {"Rotation",
     [](SceneObject* n) {
         return AddValued<PemruTweenRotation>(n, Vector3{0, 0, 0}, Vector3{0, 0, 90});
     },
     [](SceneObject* n) { return Components(n->GetComponent<engine::Transform>()->LocalEulerAngles()); },
     {0, 0, 0},
     {0, 0, 90}},
    {"Scale",
     [](SceneObject* n) {
         return AddValued<PemruTweenScale>(n, Vector3{1, 1, 1}, Vector3{2, 3, 1});
     },
     [](SceneObject* n) { return Components(n->GetComponent<engine::Transform>()->LocalScale()); },
     {1, 1, 1},
     {2, 3, 1}},
    {"Colour",
     [](SceneObject* n) {
         return AddValued<ImageColorTween>(n, engine::Color{1, 0, 0, 1}, engine::Color{0, 0.5f, 1, 0});
     },
     [](SceneObject* n) {
         const engine::Color c = n->GetComponent<engine::Image>()->GetColor();
         return std::vector<float>{c.r, c.g, c.b, c.a};
     },
     {1, 0, 0, 1},
     {0, 0.5f, 1, 0}},
    {"Opacity",
     [](SceneObject* n) {
         n->AddComponent<engine::Image>();
         return AddValued<PemruUITweenColorAlpha>(n, 0.0f, 1.0f);
     },
     [](SceneObject* n) { return std::vector<float>{n->GetComponent<engine::Image>()->GetColor().a}; },
     {0},
     {1}},
};

class TweenKinds : public TweenTest, public ::testing::WithParamInterface<KindCase> {
protected:
    void ExpectValue(SceneObject* node, const std::vector<float>& expected, const char* when) {
        const std::vector<float> actual = GetParam().Read(node);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i], expected[i], 1e-4f) << when << ", component " << i;
        }
    }
};

TEST_P(TweenKinds, StartMiddleAndEndUnderAFixedStep) {
    const KindCase& c = GetParam();
    SceneObject* node = SceneObject::Create(c.Name);
    node->SetActive(false);
    PemruTween* tween = c.Add(node);
    int ends = 0;
    tween->_eventEnd.AddListener([&] { ends++; });
    node->SetActive(true);
    // Made while inactive: initialised on activation, and the first step ran at once.
    EXPECT_TRUE(tween->isPlaying());
    ExpectValue(node, Lerp(c.From, c.To, 0.1f), "first frame");
    RunFrames(4, kStep);
    ExpectValue(node, Lerp(c.From, c.To, 0.5f), "middle");
    RunFrames(7, kStep);
    ExpectValue(node, c.To, "end");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_TRUE(tween->isEnded());
    EXPECT_FALSE(tween->Enabled());
    RunFrames(5, kStep);
    ExpectValue(node, c.To, "after the end");
}

TEST_P(TweenKinds, ReversePlaysFromToBackToFrom) {
    const KindCase& c = GetParam();
    SceneObject* node = SceneObject::Create(c.Name);
    PemruTween* tween = c.Add(node);
    RunFrames(12, kStep);
    tween->PlayReverse(); // at the end of a forward pass: continues from the mirrored point (0), i.e. To
    ExpectValue(node, Lerp(c.From, c.To, 0.9f), "first reverse frame");
    RunFrames(12, kStep);
    ExpectValue(node, c.From, "reverse end");
    EXPECT_FALSE(tween->isForward());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- timing, styles and events -------------------------------------------------------------------------

// A float tween on its own object, recording what it is set to.
class FloatProbe : public PemruTweenGenericFloat {
public:
    float Value = 0;
    void SetValue(float value) override { Value = value; }
    float GetValue() override { return Value; }
};

class FloatTweenTest : public TweenTest {
protected:
    FloatProbe* Make(PemruTween::Style style = PemruTween::Style::Once, bool loop = false, bool playOnStart = true) {
        FloatProbe prototype;
        prototype.SetAbsolute(true);
        prototype.SetFrom(0);
        prototype.SetTo(10);
        prototype.SetStyle(style);
        prototype.SetLoop(loop);
        prototype.SetPlayOnStart(playOnStart);
        Node = SceneObject::Create("Tween");
        Node->SetActive(false);
        FloatProbe* tween = Node->AddComponent<FloatProbe>(prototype);
        tween->_eventEnd.AddListener([this] { Events.push_back("end"); });
        tween->_eventEndForward.AddListener([this] { Events.push_back("forward"); });
        tween->_eventEndReverse.AddListener([this] { Events.push_back("reverse"); });
        Node->SetActive(true);
        return tween;
    }

    SceneObject* Node = nullptr;
    std::vector<std::string> Events;
};

TEST_F(FloatTweenTest, OnceRaisesTheEndEventsOnceAndCallsBackAFrameLater) {
    FloatProbe* tween = Make(PemruTween::Style::Once, false, false);
    EXPECT_EQ(tween->Value, 0.0f);
    EXPECT_FALSE(tween->isPlaying());
    int callbacks = 0;
    tween->Invoke(0, [&] { callbacks++; });
    EXPECT_NEAR(tween->Value, 1.0f, 1e-5f); // 10 x the smoothed frame time on the first frame
    ASSERT_TRUE(testsupport::RunUntil([&] { return !Events.empty(); }, 20, kStep));
    EXPECT_EQ(Events, (std::vector<std::string>{"end", "forward"}));
    EXPECT_EQ(tween->EndDirection(), PemruTween::eDirection::Forwarded);
    EXPECT_EQ(tween->Value, 10.0f);
    EXPECT_EQ(callbacks, 0);
    RunFrames(1, kStep);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(tween->Enabled());
    RunFrames(5, kStep);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Events.size(), 2u);
}

TEST_F(FloatTweenTest, PingPongGoesThereAndBackThenStopsReversed) {
    FloatProbe* tween = Make(PemruTween::Style::PingPong);
    std::vector<float> values;
    for (int frame = 0; frame < 30; ++frame) {
        values.push_back(tween->Value);
        RunFrames(1, kStep);
    }
    EXPECT_EQ(Events, (std::vector<std::string>{"end", "forward", "end", "reverse"}));
    EXPECT_FALSE(tween->isForward());
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_EQ(tween->Value, 0.0f);
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 10.0f);
    EXPECT_EQ(tween->EndDirection(), PemruTween::eDirection::Reversed);
}

TEST_F(FloatTweenTest, OnceWithLoopRestartsEachPassInTheSameDirection) {
    FloatProbe* tween = Make(PemruTween::Style::Once, true);
    RunFrames(35, kStep); // three passes and a half
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "forward"), 3);
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "reverse"), 0);
    EXPECT_TRUE(tween->isPlaying());
    EXPECT_TRUE(tween->isForward());
    EXPECT_GT(tween->Value, 2.0f);
    EXPECT_LT(tween->Value, 8.0f);
}

TEST_F(FloatTweenTest, PingPongWithLoopTurnsForEver) {
    FloatProbe* tween = Make(PemruTween::Style::PingPong, true);
    RunFrames(55, kStep);
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "forward"), 3);
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "reverse"), 2);
    EXPECT_TRUE(tween->isPlaying());
}

TEST_F(FloatTweenTest, PlayReverseMidwayContinuesFromTheSameValue) {
    FloatProbe* tween = Make();
    RunFrames(2, kStep); // 0.3 s
    ASSERT_NEAR(tween->Value, 3.0f, 1e-4f);
    tween->PlayReverse();
    EXPECT_NEAR(tween->PlayTime(), 0.8f, 1e-4f); // 0.7 mirrored, plus the step the call ran
    EXPECT_NEAR(tween->Value, 2.0f, 1e-4f);
    RunFrames(2, kStep);
    EXPECT_NEAR(tween->Value, 0.0f, 1e-4f);
    EXPECT_EQ(Events, (std::vector<std::string>{"end", "reverse"}));
}

TEST_F(FloatTweenTest, PlayForwardWhenForwardRestartsFromFrom) {
    FloatProbe* tween = Make();
    RunFrames(5, kStep);
    tween->PlayForward();
    EXPECT_NEAR(tween->Value, 1.0f, 1e-4f);
    tween->InvokeToggle(); // reverse from the mirrored point: 0.9 s left to go back
    EXPECT_FALSE(tween->isForward());
    EXPECT_NEAR(tween->Value, 0.0f, 1e-4f);
}

TEST_F(FloatTweenTest, InvokeStopEndsARunningPlayback) {
    FloatProbe* tween = Make();
    bool called = false;
    tween->Invoke(0, [&] { called = true; });
    RunFrames(3, kStep);
    const float stoppedAt = tween->Value;
    tween->InvokeStop();
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_TRUE(tween->isEnded());
    EXPECT_FALSE(tween->Enabled());
    RunFrames(20, kStep);
    EXPECT_EQ(tween->Value, stoppedAt); // the routine no longer moves the value
    EXPECT_TRUE(Events.empty());
    EXPECT_FALSE(called);
    // It plays again from where it is asked to.
    tween->Invoke(0.5f);
    EXPECT_TRUE(tween->isPlaying());
    EXPECT_NEAR(tween->Value, 6.0f, 1e-4f);
}

TEST_F(FloatTweenTest, InvokeOnAnInactiveObjectWarnsAndPlaysNothing) {
    FloatProbe* tween = Make();
    RunFrames(3, kStep);
    Node->SetActive(false);
    tween->Invoke(0);
    EXPECT_TRUE(
        Log.HasWarning("Tween 현재 해당 게임 오브젝트가 비활성 상태로 동작을 실패함, Active를 true로 변경 필요"));
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_TRUE(tween->isEnded());
    EXPECT_TRUE(tween->Enabled());
    tween->InvokeStop(); // on the inactive object too
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_FALSE(tween->Enabled());
    Node->SetActive(true);
    RunFrames(20, kStep);
    EXPECT_TRUE(Events.empty());
}

TEST_F(FloatTweenTest, DeactivatingTheObjectEndsThePlayback) {
    FloatProbe* tween = Make();
    RunFrames(2, kStep);
    Node->SetActive(false);
    EXPECT_FALSE(tween->isPlaying());
}

TEST_F(FloatTweenTest, ACurveThatLeavesZeroToOneOvershoots) {
    FloatProbe prototype;
    prototype.SetAbsolute(true);
    prototype.SetTo(10);
    prototype.SetCurve(
        engine::AnimationCurve{engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1.5f), engine::Keyframe(1, 1)});
    FloatProbe* tween = SceneObject::Create("Bounce")->AddComponent<FloatProbe>(prototype);
    RunFrames(3, kStep); // t = 0.4 .. 0.5
    RunFrames(1, kStep);
    EXPECT_NEAR(tween->Value, 15.0f, 1e-3f);
    RunFrames(10, kStep);
    EXPECT_EQ(tween->Value, 10.0f);
}

TEST_F(FloatTweenTest, SettingCopiesTimingButNotLoopNorPlayOnStart) {
    FloatProbe source;
    source.SetStyle(PemruTween::Style::PingPong);
    source.SetTotalTime(4);
    source.SetForward(false);
    source.SetAbsolute(true);
    source.SetLoop(true);
    source.SetPlayOnStart(false);
    FloatProbe target;
    target.Setting(1.0f, 2.0f, source);
    EXPECT_EQ(target.GetStyle(), PemruTween::Style::PingPong);
    EXPECT_EQ(target.TotalTime(), 4.0f);
    EXPECT_FALSE(target.isForward());
    EXPECT_TRUE(target.isAbsolute());
    EXPECT_FALSE(target.isLoop());
    EXPECT_TRUE(target.isPlayOnStart());
    EXPECT_EQ(target.Curve(), source.Curve());
    EXPECT_EQ(target.From(), 1.0f);
    EXPECT_EQ(target.To(), 2.0f);
}

// ---- relative values, opacity, transform ------------------------------------------------------------------

TEST_F(TweenTest, ARelativePositionTweenStartsFromWhereTheObjectIs) {
    SceneObject* node = SceneObject::Create("Badge");
    node->SetActive(false);
    TransformOf(node)->SetLocalPosition({5, 0, 0});
    PemruTweenPosition prototype;
    prototype.SetFrom({0, 10, 0});
    prototype.SetTo({0, 20, 0});
    auto* tween = node->AddComponent<PemruTweenPosition>(prototype);
    node->SetActive(true);
    EXPECT_EQ(tween->From(), (Vector3{5, 10, 0}));
    EXPECT_EQ(tween->By(), (Vector3{0, 10, 0}));
    RunFrames(15, kStep);
    EXPECT_EQ(TransformOf(node)->LocalPosition(), (Vector3{5, 20, 0}));
}

TEST_F(TweenTest, OpacityScalesEachGraphicsOwnAlpha) {
    SceneObject* root = SceneObject::Create("Panel");
    root->SetActive(false);
    auto* a = root->AddComponent<engine::Image>();
    auto* b = SceneObject::Create("Label", root)->AddComponent<engine::Image>();
    a->SetAlpha(1.0f);
    b->SetAlpha(0.5f);
    auto* off = SceneObject::Create("Off", root)->AddComponent<engine::Image>();
    off->Owner()->SetActive(false);
    off->SetAlpha(0.8f);
    PemruUITweenColorAlpha prototype;
    prototype.SetAbsolute(true);
    prototype.SetPlayOnStart(false);
    auto* tween = root->AddComponent<PemruUITweenColorAlpha>(prototype);
    root->SetActive(true);
    EXPECT_EQ(tween->GraphicCount(), 2);
    tween->SetValue(0.4f);
    EXPECT_FLOAT_EQ(a->GetColor().a, 0.4f);
    EXPECT_FLOAT_EQ(b->GetColor().a, 0.2f);
    EXPECT_FLOAT_EQ(off->GetColor().a, 0.8f);
}

TEST_F(TweenTest, TheTransformTweenMovesItsObjectBetweenTwoReferences) {
    SceneObject* from = SceneObject::Create("From");
    TransformOf(from)->SetLocalPosition({0, 0, 0});
    SceneObject* to = SceneObject::Create("To");
    TransformOf(to)->SetLocalPosition({100, 50, 0});
    TransformOf(to)->SetLocalEulerAngles({0, 0, 45});
    TransformOf(to)->SetLocalScale({2, 2, 2});
    SceneObject* mover = SceneObject::Create("Mover");
    TransformOf(mover)->SetLocalPosition({7, 7, 0}); // where it stands does not shift the path
    mover->SetActive(false);
    PemruTweenTransform prototype;
    prototype._from = from;
    prototype._to = to;
    prototype.SetTotalTime(0.5f);
    auto* tween = mover->AddComponent<PemruTweenTransform>(prototype);
    mover->SetActive(true);
    ASSERT_NE(tween->PositionTween(), nullptr);
    EXPECT_EQ(tween->PositionTween()->By(), (Vector3{100, 50, 0}));
    EXPECT_NEAR(TransformOf(mover)->LocalPosition().x, 20.0f, 1e-4f); // the first step: 0.1 of 0.5 s
    EXPECT_NEAR(TransformOf(mover)->LocalPosition().y, 10.0f, 1e-4f);
    RunFrames(10, kStep);
    EXPECT_EQ(TransformOf(mover)->LocalPosition(), (Vector3{100, 50, 0}));
    EXPECT_EQ(TransformOf(mover)->LocalEulerAngles(), (Vector3{0, 0, 45}));
    EXPECT_EQ(TransformOf(mover)->LocalScale(), (Vector3{2, 2, 2}));
}

// ---- from a view template --------------------------------------------------------------------------------

TEST_F(TweenTest, ATemplateSetsEveryTimingField) {
    RegisterTemplateReaders();
    constexpr const char* kText = R"({
      "name": "Arrow",
      "components": {
        "Transform": {"localPosition": [0, 0, 0]},
        "PemruTweenPosition": {
          "style": "PingPong", "loop": true, "totalTime": 0.5, "forward": true, "isAbsolute": true,
          "isPlayOnStart": true, "from": [0, 0, 0], "to": [0, 40, 0],
          "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]
        }
      }
    })";
    auto parsed = engine::ViewTemplate::Parse(kText, "Arrow", "Arrow.json");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    SceneObject* arrow = parsed.Value()->Instantiate();
    auto* tween = arrow->GetComponent<PemruTweenPosition>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->GetStyle(), PemruTween::Style::PingPong);
    EXPECT_TRUE(tween->isLoop());
    EXPECT_EQ(tween->TotalTime(), 0.5f);
    EXPECT_TRUE(tween->isPlaying());
    RunFrames(1, kStep); // t = 0.4 on an ease in-out curve: below the straight line
    EXPECT_LT(TransformOf(arrow)->LocalPosition().y, 16.0f);
    EXPECT_GT(TransformOf(arrow)->LocalPosition().y, 0.0f);
    RunFrames(20, kStep); // back and forth, for ever
    EXPECT_TRUE(tween->isPlaying());
}

struct TemplateKindCase {
    const char* Name;
    const char* Component; // the component's JSON object, "from"/"to" included
    std::function<float(SceneObject*)> Read;
    float End;
};

class TemplateKinds : public TweenTest, public ::testing::WithParamInterface<TemplateKindCase> {};

TEST_P(TemplateKinds, PlayFromTheirTemplateToTheirEnd) {
    const TemplateKindCase& c = GetParam();
    RegisterTemplateReaders();
    const std::string text =
        std::string(R"({"name": "Node", "components": {"Transform": {}, "Image": {}, )") + c.Component + "}, " +
        R"("children": [{"name": "Target", "components": {"Transform": {"localPosition": [30, 0, 0]}}}]})";
    auto parsed = engine::ViewTemplate::Parse(text, c.Name, std::string(c.Name) + ".json");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    SceneObject* node = parsed.Value()->Instantiate();
    RunFrames(12, kStep);
    EXPECT_NEAR(c.Read(node), c.End, 1e-4f);
    for (PemruTween* tween : node->GetComponents<PemruTween>()) {
        EXPECT_FALSE(tween->isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TemplateKinds,
    ::testing::Values(
        TemplateKindCase{"Position",
                         R"("PemruTweenPosition": {"isAbsolute": true, "from": [0, 0, 0], "to": [0, 8, 0]})",
                         [](SceneObject* n) { return n->GetComponent<engine::Transform>()->LocalPosition().y; }, 8},
        TemplateKindCase{"Rotation",
                         R"("PemruTweenRotation": {"isAbsolute": true, "from": [0, 0, 0], "to": [0, 0, 30]})",
                         [](SceneObject* n) { return n->GetComponent<engine::Transform>()->LocalEulerAngles().z; }, 30},
        TemplateKindCase{"Scale", R"("PemruTweenScale": {"isAbsolute": true, "from": [1, 1, 1], "to": [3, 3, 3]})",
                         [](SceneObject* n) { return n->GetComponent<engine::Transform>()->LocalScale().x; }, 3},
        TemplateKindCase{"Opacity", R"("PemruUITweenColorAlpha": {"isAbsolute": true, "from": 1, "to": 0.25})",
                         [](SceneObject* n) { return n->GetComponent<engine::Image>()->GetColor().a; }, 0.25f},
        TemplateKindCase{
            "Reverse",
            R"("PemruTweenPosition": {"isAbsolute": true, "forward": false, "from": [0, 0, 0], "to": [0, 8, 0]})",
            [](SceneObject* n) { return n->GetComponent<engine::Transform>()->LocalPosition().y; }, 0},
        TemplateKindCase{"Transform", R"("PemruTweenTransform": {"from": "", "to": "Target", "totalTime": 0.5})",
                         [](SceneObject* n) { return n->GetComponent<engine::Transform>()->LocalPosition().x; }, 30}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
