/*
 * Tests how text and image widgets bind to the observable fields of a view above them, and how
 * they change their meshes for letter spacing and mirroring. A view class registers its fields by
 * name; a widget carrying such a name in valueId looks for the view when it wakes, takes the
 * current value and subscribes to changes. The tests then change fields, move or destroy either
 * side, load sprites and reuse pooled views, and check both what is shown and how many handlers
 * remain. The mesh tests compare the vertices before and after a setting.
 */
#include "ui/ImageEX.h"
#include "ui/TextEX.h"
#include "ui/UIProperty.h"
#include "ui/UIVariables.h"

#include "app/ScrollItem.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/ListTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Makes a sprite from its two names alone, which is enough to compare sprites by without loading
// an image.
engine::Sprite Sprite(std::string atlas, std::string name) {
    engine::Sprite sprite;
    sprite.Atlas = std::move(atlas);
    sprite.Name = std::move(name);
    return sprite;
}

// A view with observable fields as the screens declare them.
class BoundView : public ScrollItem {
public:
    BoundView() = default;
    // Written out member by member, so a field added to the class must be added here too;
    // otherwise it starts with its default in every copy. The list test at the end of the binding
    // tests depends on views being copied.
    BoundView(const BoundView& other)
        : ScrollItem(other), SkillName(other.SkillName), Icon(other.Icon), Background(other.Background),
          TitleWidget(other.TitleWidget), Count(other.Count) {}

    UIProperty<std::string> SkillName;
    UIProperty<engine::Sprite> Icon;
    UIProperty<engine::Ref<engine::Image>> Background;
    UIProperty<engine::Ref<engine::Text>> TitleWidget;
    UIProperty<int> Count; // a value type no widget binds to
};

// The quoted name is what a widget's valueId is compared with, and the match is exact, upper and
// lower case included. The function is called for each fixture, so the same names are registered
// again when several tests run in one process.
void RegisterBoundView() {
    UIVariables::Register<BoundView>("SkillName", &BoundView::SkillName, {"스킬이름"});
    UIVariables::Register<BoundView>("Icon", &BoundView::Icon);
    UIVariables::Register<BoundView>("Background", &BoundView::Background, {"백그라운드 이미지"});
    UIVariables::Register<BoundView>("TitleWidget", &BoundView::TitleWidget);
    UIVariables::Register<BoundView>("Count", &BoundView::Count);
}

class BindingTest : public ::testing::Test {
protected:
    BindingTest() { RegisterBoundView(); }

    // A view node with a child widget of type W whose valueId is `valueId`; the widget wakes when added.
    template <class W> W* AddWidget(engine::SceneObject* viewNode, const std::string& valueId) {
        auto* node = engine::SceneObject::Create("Widget", viewNode);
        node->AddComponent<engine::RectTransform>();
        // The node is switched off while the widget is added, so that valueId is already set when
        // it wakes on SetActive(true). Adding the widget to an active node would wake it before it
        // has a name to bind to.
        node->SetActive(false);
        auto* widget = node->AddComponent<W>();
        widget->valueId = valueId;
        node->SetActive(true);
        return widget;
    }

    BoundView* MakeView(const std::string& name = "View") {
        auto* node = engine::SceneObject::Create(name);
        node->AddComponent<engine::RectTransform>();
        return node->AddComponent<BoundView>();
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
};

TEST_F(BindingTest, ATextFollowsItsStringFieldFromItsCreationOn) {
    BoundView* view = MakeView();
    // Set before the widget exists, so "A" cannot reach it through a change notice: the widget
    // must fetch the current value when it binds.
    view->SkillName.SetValue("A");
    TextEX* text = AddWidget<TextEX>(view->Owner(), "SkillName");
    EXPECT_EQ(text->GetText(), "A") << "shown right after its creation";
    view->SkillName.SetValue("B");
    EXPECT_EQ(text->GetText(), "B");
    EXPECT_TRUE(text->IsBound());
}

TEST_F(BindingTest, SettingTheSameValueTwiceNotifiesTwice) {
    BoundView* view = MakeView();
    std::vector<std::string> names;
    // The returned subscription is held in a variable so that it lives through both assignments.
    auto subscription =
        view->SkillName.AddPropertyChanged([&](const UIPropertyBase& sender, const PropertyChangedEventArgs& args) {
            EXPECT_EQ(&sender, &view->SkillName);
            names.emplace_back(args.PropertyName);
        });
    view->SkillName.SetValue("same");
    view->SkillName.SetValue("same");
    // An equal value is not filtered out, so a handler must expect calls that bring nothing new.
    // The name it gets is "Value", not the name of the field.
    EXPECT_EQ(names, (std::vector<std::string>{"Value", "Value"}));
}

// UnderAView is true unless a case says otherwise, so the cases with a view leave it out.
struct UnboundCase {
    std::string Name;
    std::string ValueId;
    bool UnderAView = true;
};

class UnboundTextTest : public BindingTest, public ::testing::WithParamInterface<UnboundCase> {};

TEST_P(UnboundTextTest, BindsToNothingAndKeepsItsText) {
    engine::SceneObject* parent = nullptr;
    BoundView* view = nullptr;
    if (GetParam().UnderAView) {
        view = MakeView();
        view->SkillName.SetValue("A");
        parent = view->Owner();
    } else {
        parent = engine::SceneObject::Create("Plain");
    }
    auto* node = engine::SceneObject::Create("Widget", parent);
    // AddWidget is not used here because the text, too, has to be in place before the widget
    // wakes. "template text" still standing afterwards shows that waking did not overwrite it.
    node->SetActive(false);
    auto* text = node->AddComponent<TextEX>();
    text->valueId = GetParam().ValueId;
    text->SetText("template text");
    node->SetActive(true);
    EXPECT_FALSE(text->IsBound());
    EXPECT_EQ(text->GetText(), "template text");
    if (view) {
        view->SkillName.SetValue("B");
        EXPECT_EQ(text->GetText(), "template text");
        // The unchanged text alone would not rule out a subscription that does nothing, so the
        // handlers are counted as well.
        EXPECT_EQ(view->SkillName.HandlerCount(), 0);
    }
}

// The cases fail to bind for different reasons: a valueId that stands for no binding, a name that
// differs in one capital letter, two fields whose value types a text cannot show, and a correct
// name with no view above the widget.
INSTANTIATE_TEST_SUITE_P(Cases, UnboundTextTest,
                         ::testing::Values(UnboundCase{"TextKeyMeansNoBinding", "TextKey"},
                                           UnboundCase{"MisspelledField", "skillName"},
                                           UnboundCase{"FieldOfAnotherValueType", "Count"},
                                           UnboundCase{"SpriteFieldIsNotText", "Icon"},
                                           UnboundCase{"NoViewAbove", "SkillName", false}),
                         [](const ::testing::TestParamInfo<UnboundCase>& info) { return info.param.Name; });

// Here the value travels the other way: the field holds a reference to a widget, and the widget
// puts itself into it when it binds.
TEST_F(BindingTest, WidgetFieldsReceiveTheWidgetsThemselves) {
    BoundView* view = MakeView();
    TextEX* text = AddWidget<TextEX>(view->Owner(), "TitleWidget");
    ImageEX* image = AddWidget<ImageEX>(view->Owner(), "Background");
    EXPECT_EQ(view->TitleWidget.Value().Get(), text);
    EXPECT_EQ(view->Background.Value().Get(), image);
    // The tooltip reads the background's rectangle through the value.
    EXPECT_NE(view->Background.Value()->GetRectTransform(), nullptr);
}

TEST_F(BindingTest, AnImageFollowsItsSpriteFieldButKeepsItsSpriteForAnEmptyOne) {
    BoundView* view = MakeView();
    view->Icon.SetValue(Sprite("icons", "sword"));
    ImageEX* image = AddWidget<ImageEX>(view->Owner(), "Icon");
    EXPECT_EQ(image->GetSprite(), (Sprite("icons", "sword")));
    view->Icon.SetValue(Sprite("icons", "shield"));
    EXPECT_EQ(image->GetSprite(), (Sprite("icons", "shield")));
    // An empty sprite is a real change of the field, yet the image keeps the shield instead of
    // going blank.
    view->Icon.SetValue(engine::Sprite());
    EXPECT_EQ(image->GetSprite(), (Sprite("icons", "shield")));
}

TEST_F(BindingTest, AWidgetDestroyedBeforeItsValueChangesIsNotTouched) {
    BoundView* view = MakeView();
    TextEX* text = AddWidget<TextEX>(view->Owner(), "SkillName");
    ImageEX* image = AddWidget<ImageEX>(view->Owner(), "Icon");
    TextEX* kept = AddWidget<TextEX>(view->Owner(), "SkillName");
    // Two texts are bound to SkillName and one image to Icon. One of the texts stays alive, so the
    // counts must fall to 1 and 0 and not both to 0.
    EXPECT_EQ(view->SkillName.HandlerCount(), 2);
    EXPECT_EQ(view->Icon.HandlerCount(), 1);
    engine::Object::Destroy(text->Owner());
    engine::Object::Destroy(image->Owner());
    testsupport::RunFrames(1); // destruction takes effect at the end of the frame
    EXPECT_EQ(view->SkillName.HandlerCount(), 1) << "the destroyed widget unsubscribed";
    EXPECT_EQ(view->Icon.HandlerCount(), 0);
    view->SkillName.SetValue("after"); // under ASan a dangling handler would be a use after free
    view->Icon.SetValue(Sprite("icons", "after"));
    EXPECT_EQ(kept->GetText(), "after") << "the widget that stayed still follows";
}

TEST_F(BindingTest, AViewDestroyedBeforeItsWidgetLeavesTheWidgetHarmless) {
    BoundView* view = MakeView();
    engine::SceneObject* other = engine::SceneObject::Create("Elsewhere");
    TextEX* text = AddWidget<TextEX>(view->Owner(), "SkillName");
    // Moved out first, because destroying the view's node takes its children along, and the widget
    // is meant to outlive the view.
    text->Owner()->SetParent(other);
    engine::Object::Destroy(view->Owner());
    testsupport::RunFrames(1);
    EXPECT_FALSE(text->IsBound());
    text->Rebind(); // no view above any more
    EXPECT_FALSE(text->IsBound());
}

TEST_F(BindingTest, ARewoundWidgetNoLongerFollowsItsOldView) {
    BoundView* first = MakeView("First");
    BoundView* second = MakeView("Second");
    first->SkillName.SetValue("first");
    second->SkillName.SetValue("second");
    TextEX* text = AddWidget<TextEX>(first->Owner(), "SkillName");
    // The new parent is set before AcquireFromPool, which looks for a view from where the widget
    // then is; in the other order it would find the first view again.
    text->Owner()->SetParent(second->Owner());
    text->AcquireFromPool(); // handed out again under the second view
    EXPECT_EQ(text->GetText(), "second");
    EXPECT_EQ(first->SkillName.HandlerCount(), 0);
    // Sent to the view the widget has left: a subscription that remained would replace "second"
    // with "stale".
    first->SkillName.SetValue("stale");
    EXPECT_EQ(text->GetText(), "second");
    second->SkillName.SetValue("fresh");
    EXPECT_EQ(text->GetText(), "fresh");
}

// Sprite loads through the asset catalog, from the fixtures of the pools' tests.
class SpriteLoadTest : public BindingTest {
protected:
    // Each test gets an empty cache folder of its own, so a sprite cached by one test cannot help
    // another. Cache is declared before Catalog and is therefore destroyed after it, which keeps
    // the folder in place as long as the catalog exists.
    SpriteLoadTest() {
        Catalog.SetAssetRoot(QORVEL_SOURCE_DIR "/tests/app/fixtures/pools");
        Catalog.SetCacheFolder(Cache.Path());
    }

    testsupport::TempFolder Cache;
    engine::AssetCatalog Catalog;
};

TEST_F(SpriteLoadTest, ALoadedSpriteReachesTheBoundImageOnALaterFrame) {
    BoundView* view = MakeView();
    ImageEX* image = AddWidget<ImageEX>(view->Owner(), "Icon");
    view->Icon.LoadAsync("Assets/Bundles/Sprite/Gem");
    // The load ends on a later frame, so frames are run until the field holds a sprite. The path
    // is given without an extension, and the sprite's name then carries ".png".
    EXPECT_TRUE(testsupport::RunUntil([&] { return !view->Icon.Value().Empty(); }, 10));
    EXPECT_EQ(view->Icon.Value().Name, "Assets/Bundles/Sprite/Gem.png");
    EXPECT_EQ(image->GetSprite().Name, "Assets/Bundles/Sprite/Gem.png");
}

TEST_F(SpriteLoadTest, AFailedLoadAssignsAnEmptySpriteThatTheImageIgnores) {
    BoundView* view = MakeView();
    ImageEX* image = AddWidget<ImageEX>(view->Owner(), "Icon");
    view->Icon.SetValue(Sprite("icons", "old"));
    // The handler is added after the "old" sprite is set, so the first change counted is the one
    // made by the load.
    int changes = 0;
    auto subscription =
        view->Icon.AddPropertyChanged([&](const UIPropertyBase&, const PropertyChangedEventArgs&) { ++changes; });
    view->Icon.LoadAsync("Assets/Bundles/Sprite/Missing");
    EXPECT_TRUE(testsupport::RunUntil([&] { return changes > 0; }, 10));
    EXPECT_TRUE(view->Icon.Value().Empty());
    // The field is now empty while the image still shows the old sprite; the two may differ after
    // a failed load.
    EXPECT_EQ(image->GetSprite(), Sprite("icons", "old"));
    EXPECT_TRUE(Log.HasError("sprite 'Assets/Bundles/Sprite/Missing.png' not found"));
}

TEST_F(SpriteLoadTest, AnImageLoadCanTakeTheSpritesOwnSize) {
    BoundView* view = MakeView();
    auto* node = engine::SceneObject::Create("Plain", view->Owner());
    // A size of 1 by 1 is set first, so that a size taken from the sprite can be seen as a change
    // at the end.
    node->AddComponent<engine::RectTransform>()->SetSizeDelta({1, 1});
    auto* image = node->AddComponent<engine::Image>();
    // The load is started through Icon but its result goes to the image passed in, which is a
    // plain Image without a binding. The last argument asks for the sprite's own size.
    view->Icon.LoadAsyncImage(image, "Assets/Bundles/Sprite/Gem", true);
    EXPECT_TRUE(testsupport::RunUntil([&] { return image->HasSprite(); }, 10));
    EXPECT_TRUE(view->Icon.Value().Empty()) << "the value is not touched";
    EXPECT_NE(node->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vector2{1, 1}));
}

TEST_F(SpriteLoadTest, ALoadThatEndsAfterItsViewIsGoneTouchesNothing) {
    BoundView* view = MakeView();
    auto* node = engine::SceneObject::Create("Plain", view->Owner());
    auto* image = node->AddComponent<engine::Image>();
    view->Icon.LoadAsync("Assets/Bundles/Sprite/Gem");
    view->Icon.LoadAsyncImage(image, "Assets/Bundles/Sprite/Gem", false);
    // The same file for an image that stays, asked for last: once it shows, the earlier loads have ended too.
    BoundView* other = MakeView("Other");
    auto* witness = engine::SceneObject::Create("Witness", other->Owner())->AddComponent<engine::Image>();
    other->Icon.LoadAsyncImage(witness, "Assets/Bundles/Sprite/Gem", false);
    // Taken while the image is alive. The plain pointer must not be used after the destruction,
    // whereas the Ref can still be asked and is then false.
    engine::Ref<engine::Image> doomed(image);
    engine::Object::Destroy(view->Owner());
    // Under ASan a write into the destroyed view or image would be caught.
    EXPECT_TRUE(testsupport::RunUntil([&] { return witness->HasSprite(); }, 10));
    EXPECT_EQ(witness->GetSprite().Name, "Assets/Bundles/Sprite/Gem.png");
    EXPECT_FALSE(doomed) << "the image went with its view";
}

// Pooled item views of a recycling list, each with a bound label: every view shows its own item's value,
// whatever the other copies and the template do.
TEST(PooledBindings, AReusedViewNeverRedrawsFromAnotherItemsValues) {
    RegisterBoundView();
    uitest::ListTestScene s(uitest::Layout::VerticalList, {}, false);
    // Destruction takes effect at the end of a frame, so one frame runs before the BoundView is
    // added in place of the ProbeItem.
    engine::Object::Destroy(s.Template->GetComponent<uitest::ProbeItem>());
    s.Ui.Frame();
    auto* templateView = s.Template->AddComponent<BoundView>();
    auto* labelNode = engine::SceneObject::Create("Label", s.Template);
    labelNode->AddComponent<engine::RectTransform>();
    auto* label = labelNode->AddComponent<TextEX>();
    label->valueId = "SkillName";
    // A value that no item has, so a copy that shows the template's text is noticed.
    templateView->SkillName.SetValue("template");

    InfiniteScroll* list = s.MakeList();
    std::vector<std::string> data;
    for (int i = 0; i < 40; ++i) {
        data.push_back("item " + std::to_string(i));
    }
    // The callback sets the field and leaves the label alone, so the right text can reach the
    // label only through the binding. The cast relies on the views being copies of the template,
    // which carries a BoundView.
    list->OnFill = [&](int index, ScrollItem* view) {
        static_cast<BoundView*>(view)->SkillName.SetValue(data[static_cast<std::size_t>(index)]);
    };
    list->InitData(40);
    // A view's node is named after the item it shows, so the expected text comes from the view
    // itself: the node "7" must show "item 7". Inactive views are passed over.
    const auto expectOwnValues = [&](const std::string& when) {
        for (int slot = 0; slot < list->ViewCount(); ++slot) {
            auto* view = static_cast<BoundView*>(list->View(slot));
            if (!view->Owner()->ActiveSelf()) {
                continue;
            }
            const auto* text = view->Owner()->GetComponentInChildren<TextEX>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetText(), "item " + view->Owner()->Name()) << when << ", slot " << slot;
            // One handler is the view's own label. More would mean that a label of another view
            // follows this field, none that its own label is not bound.
            EXPECT_EQ(view->SkillName.HandlerCount(), 1) << when << ", slot " << slot;
        }
    };
    expectOwnValues("after the fill");
    // The copies must have bound to their own fields; a label still tied to the template would now
    // change its text.
    templateView->SkillName.SetValue("template changed");
    expectOwnValues("after the template changed");

    // Scroll far enough that every view is reused for other items.
    for (int frame = 0; frame < 120; ++frame) {
        // The offset grows by 25 each frame, up to 2975 on the last. It is set again after the
        // frame, so the list is at exactly that offset when the views are checked, even if the
        // frame itself moved the content.
        s.Content->SetAnchoredPosition({0, 25.0f * static_cast<float>(frame)});
        s.Scroll->SetVelocity({0, 1});
        s.Ui.Frame();
        s.Content->SetAnchoredPosition({0, 25.0f * static_cast<float>(frame)});
        expectOwnValues("frame " + std::to_string(frame));
        // Stops at the first frame that goes wrong, since the later ones would repeat the same
        // failures.
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    // Guards the loop above: the list must have moved on by more items than it has views, or reuse
    // would not have been tested.
    EXPECT_GT(list->PreviousPosition(), list->ViewCount()) << "every view was reused";
}

// ---- letter spacing and mirroring -------------------------------------------------------------------

class SpacingTest : public ::testing::Test {
protected:
    // A 30-point text "abc" on a wide rectangle, aligned as asked; returns the x of each character's first
    // vertex with and without spacing 10.
    std::vector<float> Shifts(engine::TextAnchor alignment, const std::string& content = "abc") {
        auto* node = engine::SceneObject::Create("Text");
        auto* rect = node->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({600, 100});
        auto* text = node->AddComponent<TextEX>();
        // "TextKey" means no binding, so the content set below stays as it is.
        text->valueId = "TextKey";
        text->SetFontSize(30);
        text->SetAlignment(alignment);
        text->SetText(content);
        // Kept as a copy, because the mesh is asked for again once the spacing has changed.
        const std::vector<engine::UIVertex> plain = text->Mesh();
        text->SetSpacing(10);
        const std::vector<engine::UIVertex> spaced = text->Mesh();
        EXPECT_EQ(text->PreSpacing(), 10);
        std::vector<float> shifts;
        // A character is six vertices, the two triangles of its quad, so stepping by six reads the
        // first vertex of each. The test of v + 5 takes whole quads only.
        for (std::size_t v = 0; v + 5 < spaced.size() && v < plain.size(); v += 6) {
            shifts.push_back(spaced[v].Position.x - plain[v].Position.x);
        }
        return shifts;
    }

    engine::Engine Eng;
};

TEST_F(SpacingTest, LettersSpreadFromTheAlignedEdge) {
    const auto near = [](std::vector<float> actual, std::vector<float> expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "character " << i;
        }
    };
    // Spacing counts in hundredths of the font size: 10 * 30 / 100 = 3 for each gap. Aligned left,
    // the first letter stays and the others move by 3 and 6; aligned right, the last one stays;
    // centred, the middle one does.
    near(Shifts(engine::TextAnchor::UpperLeft), {0, 3, 6});
    near(Shifts(engine::TextAnchor::MiddleRight), {-6, -3, 0});
    near(Shifts(engine::TextAnchor::LowerCenter), {-3, 0, 3});
}

TEST_F(SpacingTest, EachLineSpreadsOnItsOwn) {
    // "ab\ncd": the line feed is one quad; the second line starts again at 0.
    const std::vector<float> shifts = Shifts(engine::TextAnchor::UpperLeft, "ab\ncd");
    // Five quads for a, b, the line feed, c and d. Index 2 is the line feed and is left unchecked;
    // c at index 3 is back at 0 because the count of gaps starts again on each line.
    ASSERT_EQ(shifts.size(), 5u);
    EXPECT_NEAR(shifts[0], 0, 1e-4f);
    EXPECT_NEAR(shifts[1], 3, 1e-4f);
    EXPECT_NEAR(shifts[3], 0, 1e-4f) << "c";
    EXPECT_NEAR(shifts[4], 3, 1e-4f) << "d";
}

TEST_F(SpacingTest, ThePreferredWidthGrowsByTheSpreadOfTheLongestLine) {
    auto* node = engine::SceneObject::Create("Text");
    node->AddComponent<engine::RectTransform>();
    auto* text = node->AddComponent<TextEX>();
    text->valueId = "TextKey";
    text->SetFontSize(30);
    text->SetText("abc");
    const float plain = text->PreferredWidth();
    text->SetSpacing(10);
    // Three letters have two gaps, so the width grows by 2 * 3 = 6; there is none after the last
    // letter.
    EXPECT_NEAR(text->PreferredWidth() - plain, 10.0f * 30 / 100 * (3 - 1), 1e-4f);
    text->SetText("a\nabcd");
    // Spacing goes back to 0 so that the plain width of the new text can be measured. "abcd" has
    // three gaps, which makes 9; counting the whole text instead of its longest line would give
    // more.
    text->SetSpacing(0);
    const float plainLong = text->PreferredWidth();
    text->SetSpacing(10);
    EXPECT_NEAR(text->PreferredWidth() - plainLong, 3.0f * 3, 1e-4f) << "the longest line has 4 characters";
}

TEST_F(SpacingTest, TheTextKeyIsOnlyStored) {
    auto* node = engine::SceneObject::Create("Text");
    auto* text = node->AddComponent<TextEX>();
    text->SetText("shown");
    text->SetTextKey("공용_확인");
    EXPECT_EQ(text->TextKey(), "공용_확인");
    // Setting a key does not look up a text for it, so what is shown stays.
    EXPECT_EQ(text->GetText(), "shown");
}

// Pivot moves the rectangle against its node's origin; MirrorX and MirrorY say which coordinates
// the flip is expected to change.
struct FlipCase {
    std::string Name;
    ImageEX::Flip Flip;
    engine::Vector2 Pivot;
    bool MirrorX, MirrorY;
};

class FlipTest : public ::testing::TestWithParam<FlipCase> {
protected:
    engine::Engine Eng;
};

TEST_P(FlipTest, MirrorsEveryVertexAboutTheRectangleCentre) {
    auto* node = engine::SceneObject::Create("Image");
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetPivot(GetParam().Pivot);
    rect->SetSizeDelta({20, 10});
    auto* image = node->AddComponent<ImageEX>();
    const std::vector<engine::UIVertex> plain = image->Mesh();
    ASSERT_FALSE(plain.empty());
    image->SetFlip(GetParam().Flip);
    const std::vector<engine::UIVertex> flipped = image->Mesh();
    // Vertices are compared by index, so both meshes must have the same length before the loop;
    // mirroring moves vertices and neither adds nor removes them.
    ASSERT_EQ(flipped.size(), plain.size());
    // With the pivot at (0, 0) the 20 by 10 rectangle runs from 0 to 20 and its centre is x = 10,
    // so x = 0 goes to 2 * 10 - 0 = 20. Mirroring about the node's origin would leave it at 0,
    // which is why the flipping cases use corner pivots.
    const engine::Vector2 centre = rect->GetRect().Center();
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const engine::Vector3 p = plain[i].Position;
        EXPECT_FLOAT_EQ(flipped[i].Position.x, GetParam().MirrorX ? 2 * centre.x - p.x : p.x) << "vertex " << i;
        EXPECT_FLOAT_EQ(flipped[i].Position.y, GetParam().MirrorY ? 2 * centre.y - p.y : p.y) << "vertex " << i;
        EXPECT_FLOAT_EQ(flipped[i].Position.z, p.z);
    }
}

// A TEST_F on a fixture that takes parameters: it runs once and must not call GetParam, as it has
// none.
TEST_F(FlipTest, BothTakesAVertexAtTenFiveToMinusTenMinusFive) {
    auto* node = engine::SceneObject::Create("Image");
    node->AddComponent<engine::RectTransform>()->SetSizeDelta({20, 10}); // centred at (0, 0): a corner at (10, 5)
    auto* image = node->AddComponent<ImageEX>();
    const std::vector<engine::UIVertex> plain = image->Mesh();
    image->SetFlip(ImageEX::Flip::Both);
    const std::vector<engine::UIVertex> flipped = image->Mesh();
    int corners = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Exact comparison works because 10 and 5 are halves of whole sizes and a float holds them
        // exactly. The corners are counted so that the test cannot pass without having compared
        // one.
        if (plain[i].Position.x == 10 && plain[i].Position.y == 5) {
            ++corners;
            EXPECT_FLOAT_EQ(flipped[i].Position.x, -10);
            EXPECT_FLOAT_EQ(flipped[i].Position.y, -5);
        }
    }
    EXPECT_GT(corners, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlipTest,
                         ::testing::Values(FlipCase{"Nothing", ImageEX::Flip::Nothing, {0.5f, 0.5f}, false, false},
                                           FlipCase{"Horizontally", ImageEX::Flip::Horizontally, {0, 0}, true, false},
                                           FlipCase{"Vertically", ImageEX::Flip::Vertically, {0, 0}, false, true},
                                           FlipCase{"Both", ImageEX::Flip::Both, {1, 0}, true, true}),
                         [](const ::testing::TestParamInfo<FlipCase>& info) { return info.param.Name; });

} // namespace
