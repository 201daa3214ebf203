/*
 * Parses view templates that use the project's widgets and checks that the readers set their
 * fields and references. The large test parses a list screen, instantiates it under the test
 * scene's root, fills the list and then looks into its first copied item. Readers are registered
 * before Parse, since parsing is where component keys are checked. The small test expects a key
 * the reader does not know to make the parse fail.
 */
#include "ui/UiWidgetReaders.h"

#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "ui/ButtonController.h"
#include "ui/ImageEX.h"
#include "ui/ListTestScene.h"
#include "ui/TextEX.h"
#include "ui/ToggleWidgets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A list screen as a template writes it: a vertical list whose item template carries a bound label, a
// price button and a toggle switch.
constexpr const char* kListTemplate = R"({
  "name": "MailList",
  "components": {"RectTransform": {"sizeDelta": [400, 600]}},
  "children": [
    {"name": "Scroll",
     "components": {
       "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "ScrollRect": {"horizontal": false, "content": "Scroll/Viewport/Content", "viewport": "Scroll/Viewport"},
       "InfiniteScroll": {"ItemTemplate": "Scroll/Viewport/Content/Item", "TopPadding": 4, "ItemSpacing": 6,
                          "AdditionalItemCount": 2}
     },
     "children": [
       {"name": "Viewport",
        "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        "children": [
          {"name": "Content",
           "components": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}},
           "children": [
             {"name": "Item", "active": false,
              "components": {"RectTransform": {"sizeDelta": [400, 120]}, "ProbeItem": {}},
              "children": [
                {"name": "Title", "components": {"RectTransform": {},
                  "TextEX": {"valueId": "TextKey", "text": "제목", "fontSize": 30, "spacing": 10,
                             "alignment": "MiddleCenter"}}},
                {"name": "Badge", "components": {"RectTransform": {}, "ImageEX": {"flip": "Horizontally"}}},
                {"name": "Buy", "components": {"RectTransform": {}, "Image": {}, "Button": {},
                  "ButtonController": {"_btn": "Scroll/Viewport/Content/Item/Buy",
                                       "_btnText": "Scroll/Viewport/Content/Item/Title", "_iconAtlas": "Icons"}}},
                {"name": "Check", "components": {"RectTransform": {}, "Toggle": {"isOn": true},
                  "ToggleSceneObject": {"on": ["Scroll/Viewport/Content/Item/Badge"], "off": []}}}
              ]}
           ]}
        ]}
     ]}
  ]
})";

TEST(UiWidgetReaders, AListScreenTemplateLoadsAndFills) {
    uitest::UiTestScene ui;
    RegisterUiWidgetReaders();
    // ProbeItem comes from the test scene, so it is registered apart from the widgets; the
    // template names it on the list's item.
    engine::ComponentReaders::Register<uitest::ProbeItem>("ProbeItem");
    auto parsed = engine::ViewTemplate::Parse(kListTemplate, "MailList", "test");
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    engine::SceneObject* root = parsed.Value()->Instantiate(ui.Root);
    auto* list = root->GetComponentInChildren<InfiniteScroll>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TopPadding, 4);
    EXPECT_EQ(list->ItemSpacing, 6);
    EXPECT_EQ(list->AdditionalItemCount(), 2);
    // Reference paths in the template start below its root: "Scroll/..." rather than
    // "MailList/Scroll/...".
    ASSERT_NE(list->ItemTemplate.Get(), nullptr);
    EXPECT_EQ(list->ItemTemplate->Name(), "Item");

    int fills = 0;
    // Set before InitData so that the fills made by that call are counted.
    list->OnFill = [&](int, ScrollItem*) { ++fills; };
    list->InitData(20);
    // Twenty entries need only seven views: the viewport stretches to the root's height of 600,
    // items are 120 high, and two are added.
    EXPECT_EQ(list->ViewCount(), 5 + 2) << "round(600 / 120) + 2";
    EXPECT_EQ(fills, list->ViewCount());

    // The copies' references name their own nodes, not the template's.
    engine::SceneObject* first = list->View(0)->Owner();
    auto* button = first->GetComponentInChildren<ButtonController>();
    ASSERT_NE(button, nullptr);
    // A reference kept from the template would have the template's Item as parent here instead of
    // this copy.
    EXPECT_EQ(button->_btn->Owner()->Parent(), first);
    EXPECT_EQ(button->_btnText->Owner()->Parent(), first);
    EXPECT_EQ(button->_iconAtlas, "Icons");
    auto* title = first->GetComponentInChildren<TextEX>();
    // The written text is expected although the widget also carries a valueId.
    EXPECT_EQ(title->GetText(), "제목");
    EXPECT_EQ(title->Spacing(), 10);
    EXPECT_EQ(first->GetComponentInChildren<ImageEX>()->flip, ImageEX::Flip::Horizontally);
    auto* toggle = first->GetComponentInChildren<engine::Toggle>();
    toggle->SetIsOn(false);
    // The toggle starts on, with Badge in its `on` list, so switching it off must hide Badge. The
    // lookup passes true because Badge is inactive by now.
    EXPECT_FALSE(first->GetComponentInChildren<ImageEX>(true)->Owner()->ActiveSelf());
}

TEST(UiWidgetReaders, AnUnknownKeyFailsTheTemplate) {
    uitest::UiTestScene ui;
    RegisterUiWidgetReaders();
    auto parsed = engine::ViewTemplate::Parse(
        R"({"name": "X", "components": {"RectTransform": {}, "InfiniteScroll": {"Typ": 1}}})", "X", "test");
    EXPECT_FALSE(parsed);
}

} // namespace
