// The template readers of the engine's components: every field of every component, read from one
// template and checked on an instance, then the errors the readers add of their own.

#include "engine/assets/readers/EngineReaders.h"

#include "TestComponents.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CameraShake.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletalModel.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/VectorLine.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/input/Camera.h"
#include "engine/input/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/EventTrigger.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The macro has to expand to a string literal, as the two literals are joined at compile time. The
// expectations in the tests below mirror the contents of this JSON file, so the two have to be
// changed together.
const std::filesystem::path kShowcase = QORVEL_SOURCE_DIR "/tests/engine/assets/fixtures/views/Showcase.json";

// Loads the showcase template and instantiates it afresh for each test, so what one test changes
// on the instance, such as the animator's current state, is not seen by the next.
class EngineReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the load because the showcase names TestEnterCounter, a state behaviour
        // that belongs to the tests.
        assettest::RegisterTestComponents();
        auto loaded = ViewTemplate::Load(kShowcase, "Showcase");
        // A failed ASSERT here makes GoogleTest skip the test body, so no test runs with a null
        // _root.
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        _root = loaded.Value()->Instantiate();
    }

    // Finds the component of type T on the node at the path; an empty path means the root itself.
    // A missing node or component is recorded as a failure with the path, and null is returned.
    // EXPECT is used since ASSERT only works in functions that return void.
    template <class T> T* At(const char* path) const {
        SceneObject* node = *path ? _root->Find(path) : _root;
        EXPECT_NE(node, nullptr) << path;
        // The node may be null here, as the check above does not leave the function.
        T* component = node ? node->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return component;
    }

    // Declared first, so it exists before SetUp loads anything and is the last of these members to
    // be destroyed.
    Engine _engine;
    testsupport::LogCapture _log;
    // A plain pointer into the scene; the fixture never deletes it.
    SceneObject* _root = nullptr;
};

TEST_F(EngineReadersTest, CanvasesGroupsAndScalers) {
    auto* canvas = At<Canvas>("");
    EXPECT_EQ(canvas->Mode(), Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->SortingOrder(), 5);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->PlaneDistance(), 50);
    EXPECT_EQ(canvas->WorldCameraName(), "UI Camera");
    auto* scaler = At<CanvasScaler>("");
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1280, 720));
    EXPECT_EQ(scaler->MatchMode(), CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
    auto* group = At<CanvasGroup>("");
    EXPECT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_TRUE(group->IgnoreParentGroups());
}

TEST_F(EngineReadersTest, RectTransformsAndTransforms) {
    auto* panel = At<RectTransform>("Panel");
    EXPECT_EQ(panel->AnchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(panel->AnchorMax(), Vector2(0.9f, 0.8f));
    EXPECT_EQ(panel->Pivot(), Vector2(0, 1));
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(10, -20));
    EXPECT_EQ(panel->SizeDelta(), Vector2(-4, -6));
    // The x and y of the anchored position are checked above through the 2D getter; the depth is
    // only visible through the 3D one.
    EXPECT_EQ(panel->AnchoredPosition3D().z, 3);
    EXPECT_EQ(panel->LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(panel->LocalEulerAngles(), Vector3(0, 0, 45));
    EXPECT_EQ(At<Transform>("World")->LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(EngineReadersTest, ImagesAndTexts) {
    auto* image = At<Image>("Panel");
    // A sprite can come from an atlas, with the atlas address and the sprite's name kept apart, or
    // be a texture on its own, like the one on "Panel/Close" below, where Name holds the whole
    // address and Atlas is empty.
    EXPECT_EQ(image->GetSprite().Atlas, "Assets/Bundles/Sprite/Icons.spriteatlas");
    EXPECT_EQ(image->GetSprite().Name, "Frame");
    // The expected colour goes through Color32, because 128 of 255 is about 0.502 and a written
    // 0.5 would not compare equal.
    EXPECT_EQ(image->GetColor(), Color32(255, 0, 0, 128).ToColor());
    EXPECT_EQ(image->GetType(), Image::Type::Filled);
    EXPECT_EQ(image->GetFillMethod(), Image::FillMethod::Horizontal);
    EXPECT_EQ(image->FillOrigin(), 1);
    EXPECT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FALSE(image->FillClockwise());
    EXPECT_FALSE(image->FillCenter());
    EXPECT_TRUE(image->PreserveAspect());
    EXPECT_FALSE(image->RaycastTarget());
    ASSERT_TRUE(image->GetMaterial());
    EXPECT_TRUE(image->IsGreyscale());
    EXPECT_EQ(image->GetMaterial()->Name(), "Grey");
    // The amount is a float property of the material, looked up by name, while the image itself
    // only answers whether it is greyscale.
    EXPECT_EQ(image->GetMaterial()->GetFloat("_GrayscaleAmount"), 0.5f);
    EXPECT_EQ(At<Image>("Panel/Close")->GetSprite().Name, "Assets/Bundles/Sprite/Coin.png");
    EXPECT_TRUE(At<Image>("Panel/Close")->GetSprite().Atlas.empty());

    auto* title = At<Text>("Panel/Title");
    // The markup stays in the text as written; the rich text flag is a separate field, checked
    // below.
    EXPECT_EQ(title->GetText(), "<color=#FF0000>Hi</color>");
    EXPECT_EQ(title->Font(), "Fonts/Nanum");
    EXPECT_EQ(title->FontSize(), 30);
    EXPECT_EQ(title->GetFontStyle(), FontStyle::Bold);
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleRight);
    EXPECT_EQ(title->HorizontalOverflow(), HorizontalWrapMode::Overflow);
    EXPECT_EQ(title->VerticalOverflow(), VerticalWrapMode::Overflow);
    // The comparison is exact, so the reader has to end at the same float as the literal 1.2f.
    EXPECT_EQ(title->LineSpacing(), 1.2f);
    EXPECT_TRUE(title->SupportRichText());
    EXPECT_EQ(title->GetColor(), Color::Green());
}

TEST_F(EngineReadersTest, LayoutComponents) {
    auto* column = At<VerticalLayoutGroup>("Panel");
    // The extra parentheses keep the commas between the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(column->Padding(), (RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(column->ChildAlignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(column->Spacing(), 6);
    EXPECT_FALSE(column->ChildForceExpandWidth());
    EXPECT_FALSE(column->ChildForceExpandHeight());
    EXPECT_FALSE(column->ChildControlWidth());
    EXPECT_TRUE(column->ChildControlHeight());
    auto* fitter = At<ContentSizeFitter>("Panel");
    EXPECT_EQ(fitter->HorizontalFit(), ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_EQ(fitter->VerticalFit(), ContentSizeFitter::FitMode::MinSize);
    // The call is the whole check: At fails the test if there is no RectMask.
    At<RectMask>("Panel");
    auto* element = At<LayoutElement>("Panel/Title");
    EXPECT_EQ(element->MinWidth(), 10);
    EXPECT_EQ(element->PreferredHeight(), 40);
    EXPECT_EQ(element->FlexibleWidth(), 1);
    EXPECT_EQ(element->MinHeight(), -1); // not given: unset
    EXPECT_EQ(element->LayoutPriority(), 2);
    auto* grid = At<GridLayoutGroup>("Panel/Tabs");
    EXPECT_EQ(grid->StartCorner(), GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid->StartAxis(), GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid->CellSize(), Vector2(50, 60));
    // In a grid the spacing is a pair, one number for each axis; in the column above and the row
    // below it is a single number.
    EXPECT_EQ(grid->Spacing(), Vector2(2, 3));
    EXPECT_EQ(grid->GetConstraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->ConstraintCount(), 3);
    EXPECT_EQ(At<HorizontalLayoutGroup>("Panel/List/Viewport/Content")->Spacing(), 4);
}

TEST_F(EngineReadersTest, ButtonsTogglesAndHandlers) {
    auto* button = At<Button>("Panel/Close");
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->ClickHandler.Name, "OnClickClose");
    EXPECT_EQ(button->ClickHandler.Argument, 7);
    EXPECT_TRUE(button->ClickHandler.HasArgument);
    auto* trigger = At<EventTrigger>("Panel/Close");
    // The entries keep the order of the template. The first handler has an argument and the second
    // has none, which HasArgument tells apart from an argument of 0.
    ASSERT_EQ(trigger->Entries.size(), 2u);
    EXPECT_EQ(trigger->Entries[0].Type, EventTrigger::EventType::PointerDown);
    EXPECT_EQ(trigger->Entries[0].Handler.Name, "OnHold");
    EXPECT_TRUE(trigger->Entries[0].Handler.HasArgument);
    EXPECT_EQ(trigger->Entries[1].Type, EventTrigger::EventType::PointerUp);
    EXPECT_FALSE(trigger->Entries[1].Handler.HasArgument);

    auto* tabs = At<ToggleGroup>("Panel/Tabs");
    EXPECT_TRUE(tabs->AllowSwitchOff());
    auto* tab = At<Toggle>("Panel/Tabs/Tab1");
    EXPECT_TRUE(tab->IsOn());
    // References between nodes must lead to components of this very instance. Comparing pointers
    // shows that; comparing values would not.
    EXPECT_EQ(tab->Group(), tabs);
    EXPECT_EQ(tab->CheckMark(), At<Image>("Panel/Tabs/Tab1/Check"));
    EXPECT_EQ(tab->ChangeHandler.Name, "OnTab");
    EXPECT_FALSE(tab->ChangeHandler.HasArgument);
    EXPECT_THAT(tabs->ActiveToggles(), ElementsAre(tab)); // joined its instance's own group
}

TEST_F(EngineReadersTest, SlidersScrollViewsInputsAndDropdowns) {
    auto* slider = At<Slider>("Panel/Volume");
    EXPECT_EQ(slider->MinValue(), 1);
    EXPECT_EQ(slider->MaxValue(), 11);
    EXPECT_TRUE(slider->WholeNumbers());
    EXPECT_EQ(slider->GetDirection(), Slider::Direction::BottomToTop);
    EXPECT_EQ(slider->Value(), 5); // 4.6 rounded: whole numbers are read first
    EXPECT_EQ(slider->FillRect(), At<RectTransform>("Panel/Volume/Fill"));
    EXPECT_EQ(slider->HandleRect(), At<RectTransform>("Panel/Volume/Handle"));

    auto* scroll = At<ScrollRect>("Panel/List");
    EXPECT_EQ(scroll->Content(), At<RectTransform>("Panel/List/Viewport/Content"));
    EXPECT_EQ(scroll->Viewport(), At<RectTransform>("Panel/List/Viewport"));
    EXPECT_FALSE(scroll->Horizontal());
    EXPECT_TRUE(scroll->Vertical());
    EXPECT_EQ(scroll->GetMovementType(), ScrollRect::MovementType::Clamped);
    EXPECT_EQ(scroll->Elasticity(), 0.2f);
    EXPECT_FALSE(scroll->Inertia());
    EXPECT_EQ(scroll->DecelerationRate(), 0.5f);
    EXPECT_EQ(scroll->ScrollSensitivity(), 2);
    // The scrollbar sits on another node than the scroll view; one that is not given stays null,
    // as the horizontal one does.
    EXPECT_EQ(scroll->VerticalScrollbar(), At<Scrollbar>("Panel/List/Bar"));
    EXPECT_EQ(scroll->HorizontalScrollbar(), nullptr);
    auto* bar = At<Scrollbar>("Panel/List/Bar");
    EXPECT_EQ(bar->GetDirection(), Scrollbar::Direction::TopToBottom);
    EXPECT_EQ(bar->Size(), 0.3f);
    EXPECT_EQ(bar->HandleRect(), At<RectTransform>("Panel/List/Bar/Handle"));

    auto* input = At<InputField>("Panel/Name");
    EXPECT_EQ(input->GetContentType(), InputContentType::Alphanumeric);
    EXPECT_EQ(input->CharacterLimit(), 8);
    // One character may take several bytes in the JSON: this one takes three in UTF-8 and has to
    // arrive as a single code point.
    EXPECT_EQ(input->AsteriskChar(), U'●');
    EXPECT_FALSE(input->OnFocusSelectAll());
    EXPECT_EQ(input->GetText(), "abc123"); // the content type applies to the template's text too
    EXPECT_EQ(input->TextComponent(), At<Text>("Panel/Name/Label"));
    EXPECT_EQ(input->Placeholder(), At<Text>("Panel/Name/Hint"));

    auto* dropdown = At<Dropdown>("Panel/Choice");
    ASSERT_EQ(dropdown->Options().size(), 2u);
    EXPECT_EQ(dropdown->Options()[0].Text, "One");
    EXPECT_EQ(dropdown->Options()[1].Image.Name, "Assets/Bundles/Sprite/Coin.png");
    // The value is an index from 0, so 1 selects the second option, and the caption below already
    // shows the text for it.
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->CaptionText(), At<Text>("Panel/Choice/Caption"));
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "Two");
    // The list template is a scene object and not a component, so it is compared with the result
    // of Find.
    EXPECT_EQ(dropdown->Template(), _root->Find("Panel/Choice/List"));
    EXPECT_EQ(dropdown->ItemText(), _root->Find("Panel/Choice/List/Item/Label")->GetComponent<Text>());
    EXPECT_EQ(dropdown->CaptionImage(), nullptr);
}

TEST_F(EngineReadersTest, ClipsAndAnimators) {
    auto* animation = At<Animation>("");
    EXPECT_EQ(animation->ClipCount(), 2);
    ASSERT_TRUE(animation->DefaultClip);
    // The template gives the default clip by name, and the reader turns the name into the clip
    // itself.
    EXPECT_EQ(animation->DefaultClip->Name, "Open");
    EXPECT_FALSE(animation->PlayAutomatically);
    EXPECT_EQ(animation->UpdateMode, AnimationUpdate::Unscaled);
    ClipPtr open = animation->GetClip("Open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Length, 0.5f);
    EXPECT_EQ(open->Wrap, WrapMode::Once);
    ASSERT_EQ(open->Curves.size(), 1u);
    EXPECT_EQ(open->Curves[0].Path, "Panel");
    EXPECT_EQ(open->Curves[0].Property, AnimatedProperty::ColorA);
    ASSERT_EQ(open->Curves[0].Curve.Length(), 2);
    // The second key lies at 0.5 s, the very end of the clip, and carries tangents as well as its
    // time and value.
    EXPECT_EQ(open->Curves[0].Curve.Keys()[1], Keyframe(0.5f, 1, 2, StepTangent));
    ASSERT_EQ(open->Events.size(), 1u);
    EXPECT_EQ(open->Events[0].FunctionName, "OnOpened");
    EXPECT_EQ(open->Events[0].IntParameter, 3);
    EXPECT_EQ(open->Events[0].StringParameter, "s");
    EXPECT_EQ(open->Events[0].FloatParameter, 1.5f);
    // This clip is checked through its playback state, which reports the length of the clip it
    // plays.
    EXPECT_EQ(animation->State("Close")->Length(), 0.25f);

    auto* animator = At<Animator>("");
    ASSERT_TRUE(animator->Controller);
    EXPECT_EQ(animator->Controller->Name, "Buttons");
    EXPECT_EQ(animator->Speed, 1.5f);
    EXPECT_TRUE(animator->KeepStateOnDisable);
    EXPECT_TRUE(animator->HasParameter("Pressed"));
    // No Update has run yet, so these are the starting values from the template.
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator->GetBool("On"));
    const AnimatorLayerData& layer = animator->Controller->Layers[0];
    EXPECT_EQ(layer.DefaultState, "Idle");
    ASSERT_EQ(layer.States.size(), 2u);
    EXPECT_TRUE(layer.States[0].Loop);
    EXPECT_EQ(layer.States[1].Speed, 2);
    // The lower-case "press" is the clip's name; the state that plays it is "Press".
    EXPECT_EQ(layer.States[1].Clip->Name, "press");
    ASSERT_EQ(layer.States[0].Transitions.size(), 1u);
    EXPECT_EQ(layer.States[0].Transitions[0].Destination, "Press");
    EXPECT_EQ(layer.States[0].Transitions[0].Conditions[0].Parameter, "Pressed");
    EXPECT_TRUE(layer.States[1].Transitions[0].HasExitTime);
    // Transitions from any state are kept on the layer, apart from those of single states, so they
    // are checked there.
    ASSERT_EQ(layer.AnyStateTransitions.size(), 1u);
    EXPECT_EQ(layer.AnyStateTransitions[0].Conditions[0].Mode, ConditionMode::Greater);
    EXPECT_EQ(layer.AnyStateTransitions[0].Conditions[0].Threshold, 5);
    ASSERT_EQ(layer.States[1].Behaviours.size(), 1u);
    // The layer holds behaviours through their base type. The cast shows that the reader created
    // the class named by "type", and the label shows that it read this class's own field too.
    auto* counter = dynamic_cast<const assettest::TestEnterCounter*>(layer.States[1].Behaviours[0].get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Label, "press");

    // The state machine works from what was read: a trigger takes it to "Press".
    animator->Update(0);
    // A step of 0 s brings the machine into its default state without any time passing, so what
    // follows is due to the trigger.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).Name, "Idle");
    animator->SetTrigger("Pressed");
    // The trigger is acted on in an update; this short step is enough for "Press" to become the
    // current state.
    animator->Update(0.01f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).Name, "Press");
}

TEST_F(EngineReadersTest, TimelinesModelsParticlesLinesAndCameras) {
    auto* timeline = At<TimelinePlayer>("");
    ASSERT_TRUE(timeline->Asset);
    EXPECT_EQ(timeline->Asset->Name, "Intro");
    // ElementsAre fixes both the number and the order of the keys, so a shot left out or swapped
    // would fail.
    EXPECT_THAT(timeline->Asset->CameraShotKeys(), ElementsAre("UI/ShotA", "ShotB"));
    ASSERT_EQ(timeline->Asset->Outputs.size(), 2u);
    // An output may come without a track; it still counts as an output and has a null track.
    EXPECT_EQ(timeline->Asset->Outputs[1].Track, nullptr);
    EXPECT_FALSE(timeline->PlayOnAwake);
    EXPECT_EQ(timeline->Wrap, TimelineWrap::Hold);
    EXPECT_EQ(timeline->Duration(), 2.5);

    auto* hero = At<SkeletalModel>("World/Hero");
    ASSERT_TRUE(hero->Skeleton);
    EXPECT_EQ(hero->Skeleton->Name, "hero");
    EXPECT_TRUE(hero->HasAnimation("attack"));
    EXPECT_EQ(hero->Duration("attack"), 0.8f);
    ASSERT_EQ(hero->Skeleton->FindAnimation("attack")->Events.size(), 1u);
    EXPECT_EQ(hero->Skeleton->FindAnimation("attack")->Events[0].Int, 2);
    // The starting animation and skin are kept as names; the reader refuses names the skeleton
    // does not have, as the error test below shows.
    EXPECT_EQ(hero->InitialAnimation, "idle");
    EXPECT_EQ(hero->InitialSkin, "gold");
    EXPECT_EQ(hero->TimeScale, 1.25f);
    auto* box = At<BoxCollider2D>("World/Hero");
    EXPECT_EQ(box->Offset(), Vector2(0.5f, 0));
    EXPECT_EQ(box->Size(), Vector2(2, 3));
    EXPECT_EQ(At<CircleCollider2D>("World/Coin")->Radius(), 0.25f);

    auto* sparks = At<ParticleSystem>("World/Sparks");
    EXPECT_EQ(sparks->Duration, 1);
    EXPECT_FALSE(sparks->Looping);
    EXPECT_FALSE(sparks->PlayOnAwake);
    EXPECT_EQ(sparks->StartDelay, 0.1f);
    EXPECT_EQ(sparks->StartLifetimeMultiplier(), 0.6f);
    EXPECT_EQ(sparks->SimulationSpeed, 2);
    EXPECT_TRUE(sparks->UseUnscaledTime);
    EXPECT_EQ(sparks->MaxParticles, 50);
    // With a rate of 0 the particles come from the bursts alone.
    EXPECT_EQ(sparks->RateOverTime, 0);
    ASSERT_EQ(sparks->BurstCount(), 2);
    EXPECT_EQ(sparks->Bursts[0].Count, 12);
    EXPECT_EQ(sparks->Bursts[1].Cycles, 2);
    EXPECT_EQ(sparks->Bursts[1].Interval, 0.1f);

    auto* line = At<VectorLine>("World/Path");
    EXPECT_THAT(line->Points, ElementsAre(Vector2(0, 0), Vector2(1, 1), Vector2(2, 0)));
    EXPECT_EQ(line->LineWidth, 4);
    // Three points make two segments, so 0 and 1 are the valid indexes and each has a colour of
    // its own.
    EXPECT_EQ(line->SegmentColor(0), Color::Red());
    EXPECT_EQ(line->SegmentColor(1), Color::Green());

    auto* camera = At<Camera>("World/Camera");
    EXPECT_EQ(camera->OrthographicSize(), 6);
    EXPECT_EQ(camera->ViewportRect(), Rect(0, 0, 0.5f, 1));
    EXPECT_EQ(camera->Depth(), 2);
    auto* shake = At<CameraShake>("World/Camera");
    EXPECT_EQ(shake->Duration, 0.3f);
    EXPECT_EQ(shake->Strength, 2);
    EXPECT_EQ(shake->Vibrato, 5);
    EXPECT_EQ(shake->Randomness, 45);
    EXPECT_TRUE(shake->Snapping);
    EXPECT_FALSE(shake->FadeOut);
    EXPECT_TRUE(shake->IgnoreTimeScale);
}

TEST_F(EngineReadersTest, ReaderErrorsNameTheField) {
    // One faulty template: What labels it in a failure, Components goes into the root node, and
    // Message is a part of the error text that must appear.
    struct Case {
        const char* What;
        const char* Components; // the root's components
        const char* Message;
    };
    // The faults range from malformed values to names that lead nowhere. A path such as
    // clips[0].curves[0].keys tells which element is wrong, with indexes from 0. In the last case
    // two points make one segment, so two colours are refused.
    const Case cases[] = {
        {"colour", R"("Image": {"color": "red"})", "component 'Image': field 'color': expected \"#RRGGBB\""},
        {"vector", R"("RectTransform": {"pivot": [0.5]})", "field 'pivot': expected [x, y]"},
        {"sprite", R"("Image": {"sprite": {"atlas": "A"}})", "field 'sprite': expected a texture address"},
        {"padding", R"("VerticalLayoutGroup": {"padding": {"middle": 3}})", "field 'padding': expected {\"left\""},
        {"material", R"("Image": {"material": {"greyscale": "yes"}})", "field 'material': expected {\"name\""},
        {"handler", R"("Button": {"onClick": {"handler": "", "arg": 1}})",
         "field 'onClick': the handler name is empty"},
        {"enum", R"("Text": {"alignment": "Middle"})", "field 'alignment': expected one of UpperLeft, UpperCenter"},
        {"trigger entry", R"("EventTrigger": {"entries": [{"event": "PointerDown"}]})",
         "field 'entries[0].handler': required"},
        {"asterisk", R"("InputField": {"asteriskChar": "**"})", "field 'asteriskChar': expected one character"},
        {"toggle group", R"("Toggle": {"group": ""})", "field 'group': node 'Root' has no ToggleGroup"},
        {"clip property", R"("Animation": {"clips": [{"name": "A", "curves": [{"property": "colour.a"}]}]})",
         "field 'clips[0].curves[0].property': expected one of anchoredPosition.x"},
        {"key frame", R"("Animation": {"clips": [{"name": "A", "curves": [{"property": "alpha", "keys": [[0]]}]}]})",
         "field 'clips[0].curves[0].keys': item 0: expected [time, value]"},
        {"clip without name", R"("Animation": {"clips": [{"length": 1}]})", "field 'clips[0].name': required"},
        {"two clips of a name", R"("Animation": {"clips": [{"name": "A"}, {"name": "A"}]})", "a second clip named 'A'"},
        {"default clip", R"("Animation": {"clips": [{"name": "A"}], "defaultClip": "B"})",
         "field 'defaultClip': no clip named 'B'"},
        {"transition target",
         R"("Animator": {"controller": {"layers": [{"states": [{"name": "Idle", "transitions": [{"to": "Run"}]}]}]}})",
         "a transition from 'Idle' goes to the unknown state 'Run'"},
        {"condition parameter",
         R"("Animator": {"controller": {"layers": [{"states": [{"name": "Idle"}],
             "anyState": [{"to": "Idle", "conditions": [{"parameter": "Jump"}]}]}]}})",
         "a transition from 'any state' tests the unknown parameter 'Jump'"},
        {"default state",
         R"("Animator": {"controller": {"layers": [{"defaultState": "Run", "states": [{"name": "Idle"}]}]}})",
         "layer 'Base Layer' has no default state 'Run'"},
        {"unknown behaviour",
         R"("Animator": {"controller": {"layers": [{"states": [{"name": "Idle", "behaviours": [{"type": "Nope"}]}]}]}})",
         "field 'controller.layers[0].states[0].behaviours[0].type': unknown state behaviour 'Nope'"},
        {"behaviour field",
         R"("Animator": {"controller": {"layers": [{"states": [{"name": "Idle",
             "behaviours": [{"type": "TestEnterCounter", "lable": "x"}]}]}]}})",
         "unknown field 'controller.layers[0].states[0].behaviours[0].lable'"},
        {"initial animation",
         R"("SkeletalModel": {"skeleton": {"animations": [{"name": "idle"}]}, "initialAnimation": "run"})",
         "field 'initialAnimation': the skeleton has no animation 'run'"},
        {"initial skin", R"("SkeletalModel": {"skeleton": {"skins": ["a"]}, "initialSkin": "b"})",
         "field 'initialSkin': the skeleton has no skin 'b'"},
        {"shot template on a generic clip",
         R"("TimelinePlayer": {"asset": {"outputs": [{"track": {"clips": [{"viewTemplate": "X"}]}}]}})",
         "only a camera shot shows a view template"},
        {"segment colours", R"("VectorLine": {"points": [[0, 0], [1, 1]], "segmentColors": ["#FF0000", "#00FF00"]})",
         "field 'segmentColors': 2 colours for 1 segments"},
    };
    for (const Case& c : cases) {
        // The node has to be called "Root", because the message for the toggle group mentions it
        // by name.
        const std::string json = std::string(R"({"name": "Root", "components": {)") + c.Components + "}}";
        auto result = ViewTemplate::Parse(json, "Errors", "errors.json");
        // ASSERT ends the whole loop at the first template that is accepted, as there is then no
        // error text to compare.
        ASSERT_FALSE(result.Ok()) << c.What;
        // Only a part of the message is compared, so the file name that opens it is not pinned
        // down here.
        EXPECT_THAT(result.ErrorText(), HasSubstr(c.Message)) << c.What;
    }
}

} // namespace
