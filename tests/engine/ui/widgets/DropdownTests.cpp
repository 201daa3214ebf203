/*
 * Opens, uses and closes a drop-down by tapping fixed points on the screen. The fixture builds a
 * caption and a hidden template holding one item with a toggle; opening makes a separate list with
 * an item per option, and choosing one sets the value, updates the caption and closes the list.
 * Change notifications are collected in a vector, so the tests can tell a real change from a mere
 * close. A closed list counts as collapsed at once, but the tests run a frame before relying on
 * its objects being gone.
 */
#include "engine/ui/widgets/Dropdown.h"

#include "engine/input/UiTestScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Dropdown;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Toggle;

namespace {

// Pins a node to its parent's top edge. The anchors span the full width, so a size delta of 0
// means as wide as the parent, and the top pivot makes the height extend downwards.
RectTransform* TopStrip(SceneObject* node, float height) {
    auto* rect = node->GetOrAddComponent<RectTransform>();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, height});
    return rect;
}

class DropdownTest : public ::testing::Test {
protected:
    // A 200 x 40 drop-down at (100, 500); its template hangs 200 below it, items 40 high from the
    // template's top, so item i covers y 460 - 40 i .. 500 - 40 i.
    DropdownTest() {
        auto* node = uitest::MakeBox("Dropdown", Ui.Root, Rect{100, 500, 200, 40});
        Drop = node->AddComponent<Dropdown>();
        Caption = uitest::MakeNode("Label", node, Rect{0, 0, 200, 40})->AddComponent<engine::Text>();
        Template = uitest::MakeBox("Template", node, Rect{0, -200, 200, 200});
        auto* content = SceneObject::Create("Content", Template);
        TopStrip(content, 40);
        auto* item = SceneObject::Create("Item", content);
        TopStrip(item, 40);
        item->AddComponent<engine::Image>();
        item->AddComponent<Toggle>();
        auto* itemLabel = uitest::MakeNode("Item Label", item, Rect{0, 0, 200, 40})->AddComponent<engine::Text>();
        // The template is a pattern to copy from and must not take taps or be drawn itself.
        Template->SetActive(false);
        Drop->SetCaptionText(Caption);
        Drop->SetTemplate(Template);
        Drop->SetItemText(itemLabel);
        Drop->AddOptions(std::vector<std::string>{"A", "B", "C"});
        // Added after the options, so the vector holds just the changes a test makes.
        Drop->OnValueChanged.AddListener([this](int v) { Values.push_back(v); });
    }
    // Names of the active entries in child order; inactive children are skipped. The list must be
    // open, because the list object is used without a check.
    std::vector<std::string> ShownItems() {
        std::vector<std::string> names;
        SceneObject* content = Drop->ListObject()->Find("Content");
        for (int i = 0; i < content->ChildCount(); ++i) {
            if (content->Child(i)->ActiveSelf()) {
                names.push_back(content->Child(i)->Name());
            }
        }
        return names;
    }

    // Declared before the scene and so destroyed after it, because the drop-down's listener writes
    // here.
    std::vector<int> Values;
    uitest::UiTestScene Ui;
    Dropdown* Drop = nullptr;
    engine::Text* Caption = nullptr;
    SceneObject* Template = nullptr;
};

TEST_F(DropdownTest, ValueIsClampedAndShownInTheCaption) {
    EXPECT_EQ(Caption->GetText(), "A");
    Drop->SetValue(2);
    EXPECT_EQ(Caption->GetText(), "C");
    // 9 is clamped to the last index, 2, which is already the value, so no second notification is
    // recorded.
    Drop->SetValue(9);
    Drop->SetValueWithoutNotify(1);
    EXPECT_EQ(Caption->GetText(), "B");
    EXPECT_EQ(Values, (std::vector<int>{2}));
    // With no options left the value falls back to 0 and the caption is emptied. Setting new
    // options then shows the first without a SetValue call.
    Drop->ClearOptions();
    EXPECT_EQ(Drop->Value(), 0);
    EXPECT_EQ(Caption->GetText(), "");
    Drop->SetOptions({{"X", {}}, {"Y", {}}});
    EXPECT_EQ(Caption->GetText(), "X");
}

TEST_F(DropdownTest, CaptionImageShowsOnlyWithASprite) {
    auto* image = uitest::MakeBox("Icon", Drop->Owner(), Rect{0, 0, 40, 40})->GetComponent<engine::Image>();
    Drop->SetOptions({{"Plain", {}}, {"Icon", engine::Sprite{"atlas", "gem", {}, {}, 100}}});
    // Assigned after the options, so it must be refreshed at once: the current option has no
    // sprite, and the image component is switched off.
    Drop->SetCaptionImage(image);
    EXPECT_FALSE(image->Enabled());
    Drop->SetValue(1);
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(image->GetSprite().Key(), "atlas/gem");
}

TEST_F(DropdownTest, TapOpensOneItemPerOptionWithTheChosenOneOn) {
    Drop->SetValue(1);
    Ui.Tap({200, 520});
    ASSERT_TRUE(Drop->IsExpanded());
    // Item names combine index and option text, which the lookups below use as paths.
    EXPECT_EQ(ShownItems(), (std::vector<std::string>{"Item 0: A", "Item 1: B", "Item 2: C"}));
    SceneObject* content = Drop->ListObject()->Find("Content");
    EXPECT_EQ(content->Find("Item 1: B/Item Label")->GetComponent<engine::Text>()->GetText(), "B");
    EXPECT_TRUE(content->Find("Item 1: B")->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(content->Find("Item 0: A")->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(Template->ActiveSelf()) << "the template itself stays hidden";
    EXPECT_EQ(Drop->ListObject()->GetComponent<engine::Canvas>()->SortingOrder(), 30000);
}

TEST_F(DropdownTest, ChoosingAnItemSetsTheValueAndCloses) {
    Ui.Tap({200, 520});
    Ui.Tap({200, 390}); // item 2
    EXPECT_EQ(Drop->Value(), 2);
    EXPECT_EQ(Caption->GetText(), "C");
    EXPECT_EQ(Values, (std::vector<int>{2}));
    EXPECT_FALSE(Drop->IsExpanded());
    // The list object may outlast the choice until the next frame; after that the point must hit
    // nothing.
    Ui.Frame();
    EXPECT_EQ(Ui.TopHit({200, 390}), nullptr) << "the list is gone";
}

TEST_F(DropdownTest, ChoosingTheCurrentItemClosesWithoutAChange) {
    Ui.Tap({200, 520});
    Ui.Tap({200, 480}); // item 0, already chosen
    EXPECT_FALSE(Drop->IsExpanded());
    // The tapped item was already the value, so the list closes without a notification.
    EXPECT_TRUE(Values.empty());
}

TEST_F(DropdownTest, TapOutsideOrOnTheDropdownClosesWithoutAChange) {
    Ui.Tap({200, 520});
    Ui.Tap({800, 100}); // the blocker
    EXPECT_FALSE(Drop->IsExpanded());
    Ui.Frame();
    Ui.Tap({200, 520});
    EXPECT_TRUE(Drop->IsExpanded());
    Ui.Tap({200, 520});
    EXPECT_FALSE(Drop->IsExpanded());
    EXPECT_TRUE(Values.empty());
}

TEST_F(DropdownTest, ItemsInAToggleGroupStillChooseTheTappedOne) {
    // Within a group, switching item 1 on may also switch item 0 off, so one tap can change two
    // toggles. Just the tapped one may count as the choice: the value is 1, reported once.
    Template->Find("Content")->AddComponent<engine::ToggleGroup>();
    Template->Find("Content/Item")
        ->GetComponent<Toggle>()
        ->SetGroup(Template->Find("Content")->GetComponent<engine::ToggleGroup>());
    Ui.Tap({200, 520});
    Ui.Tap({200, 430}); // item 1
    EXPECT_EQ(Drop->Value(), 1);
    EXPECT_EQ(Values, (std::vector<int>{1}));
    EXPECT_FALSE(Drop->IsExpanded());
}

TEST_F(DropdownTest, TemplateWithoutAnItemToggleCannotOpen) {
    Template->Find("Content/Item")->GetComponent<Toggle>()->SetEnabled(false);
    // Found through its argument's namespace, hence the missing qualifier. With the toggle gone
    // there is nothing to choose with, so Show refuses and logs a warning.
    DestroyImmediate(Template->Find("Content/Item")->GetComponent<Toggle>());
    EXPECT_FALSE(Drop->Show());
    EXPECT_TRUE(Ui.Log.HasWarning("the template has no item toggle"));
}

TEST_F(DropdownTest, DisablingClosesTheList) {
    Ui.Tap({200, 520});
    // Disabling the component has to take the open list down too, since it is no longer there to
    // handle a choice.
    Drop->SetEnabled(false);
    EXPECT_FALSE(Drop->IsExpanded());
}

} // namespace
