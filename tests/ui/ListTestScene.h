#pragma once
// A recycling list on a headless UI scene for tests: a scroll view with a viewport and a content panel, an
// item template carrying ProbeItem, and the list itself in one of its four layouts.

#include "app/ScrollItem.h"
#include "engine/SceneObject.h"
#include "engine/input/UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/InfiniteScroll.h"

#include <string>

namespace uitest {

// An item view that remembers what it was last filled with and whether it was told it is selected.
class ProbeItem : public ScrollItem {
public:
    ProbeItem() = default;
    ProbeItem(const ProbeItem& other) : ScrollItem(other) {}

    int LastFill = -1;
    int Fills = 0;
    int Selects = 0;
    bool Selected = false;

    void OnItemSelect(bool selected) override {
        Selected = selected;
        ++Selects;
    }
};

enum class Layout { VerticalList, HorizontalList, VerticalGrid, HorizontalGrid };

inline std::string LayoutName(Layout layout) {
    switch (layout) {
    case Layout::VerticalList:
        return "VerticalList";
    case Layout::HorizontalList:
        return "HorizontalList";
    case Layout::VerticalGrid:
        return "VerticalGrid";
    case Layout::HorizontalGrid:
        return "HorizontalGrid";
    }
    return "Unknown";
}

inline bool IsVertical(Layout layout) {
    return layout == Layout::VerticalList || layout == Layout::VerticalGrid;
}
inline bool IsGrid(Layout layout) {
    return layout == Layout::VerticalGrid || layout == Layout::HorizontalGrid;
}

struct ListGeometry {
    engine::Rect Area{100, 100, 400, 600}; // the list's rectangle on the 1000 x 800 screen
    engine::Vector2 ItemSize{100, 100};
    engine::Vector2 GridSpacing{10, 10};
};

class ListTestScene {
public:
    explicit ListTestScene(Layout layout, ListGeometry geometry = {}, bool makeList = true)
        : LayoutKind(layout), Geometry(geometry) {
        ListNode = MakeNode("List", Ui.Root, geometry.Area);
        Scroll = ListNode->AddComponent<engine::ScrollRect>();
        auto* viewport = engine::SceneObject::Create("Viewport", ListNode);
        Viewport = viewport->AddComponent<engine::RectTransform>();
        Viewport->SetAnchors({0, 0}, {1, 1});
        Viewport->SetSizeDelta({0, 0});
        viewport->AddComponent<engine::RectMask>();
        viewport->AddComponent<engine::Image>(); // the drag target
        auto* content = engine::SceneObject::Create("Content", viewport);
        Content = content->AddComponent<engine::RectTransform>();
        if (IsVertical(layout)) {
            Content->SetAnchors({0, 1}, {1, 1});
            Content->SetPivot({0.5f, 1});
        } else {
            Content->SetAnchors({0, 0}, {0, 1});
            Content->SetPivot({0, 0.5f});
        }
        Content->SetSizeDelta({0, 0});
        Scroll->SetContent(Content);
        Scroll->SetViewport(Viewport);
        Scroll->SetHorizontal(!IsVertical(layout));
        Scroll->SetVertical(IsVertical(layout));

        Template = engine::SceneObject::Create("ItemTemplate", Ui.Root);
        auto* rect = Template->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(geometry.ItemSize);
        Template->AddComponent<engine::Image>();
        Template->AddComponent<ProbeItem>();
        Template->SetActive(false);
        if (makeList) {
            MakeList();
        }
    }

    // Adds the list component (its settings can be changed before InitData).
    InfiniteScroll* MakeList() {
        List = ListNode->AddComponent<InfiniteScroll>();
        List->ItemTemplate = Template;
        List->Type = IsVertical(LayoutKind) ? 0 : 1;
        List->UseGridLayout = IsGrid(LayoutKind);
        List->GridItemSpacing = Geometry.GridSpacing;
        List->OnFill = [this](int index, ScrollItem* view) {
            auto* probe = static_cast<ProbeItem*>(view);
            probe->LastFill = index;
            ++probe->Fills;
            ++FillCalls;
        };
        List->AddCreateItemHandler([this](engine::SceneObject*) { ++Created; });
        return List;
    }

    ProbeItem* Probe(int slot) const { return static_cast<ProbeItem*>(List->View(slot)); }
    engine::RectTransform* RectOf(int slot) const { return Probe(slot)->GetComponent<engine::RectTransform>(); }
    bool Shown(int slot) const { return Probe(slot)->Owner()->ActiveSelf(); }
    // How far the list has scrolled along its axis.
    float Scrolled() const {
        return IsVertical(LayoutKind) ? Content->AnchoredPosition().y : -Content->AnchoredPosition().x;
    }
    float ViewportLength() const { return IsVertical(LayoutKind) ? Viewport->Size().y : Viewport->Size().x; }
    // A screen point `along` units from the viewport's centre in the direction that drags the list towards
    // its end (up for vertical lists, left for horizontal ones).
    engine::Vector2 PointAlong(float along) const {
        const engine::Vector2 centre = Geometry.Area.Center();
        return IsVertical(LayoutKind) ? engine::Vector2{centre.x, centre.y + along}
                                      : engine::Vector2{centre.x - along, centre.y};
    }

    Layout LayoutKind;
    ListGeometry Geometry;
    UiTestScene Ui;
    engine::SceneObject* ListNode = nullptr;
    engine::ScrollRect* Scroll = nullptr;
    engine::RectTransform* Viewport = nullptr;
    engine::RectTransform* Content = nullptr;
    engine::SceneObject* Template = nullptr;
    InfiniteScroll* List = nullptr;
    int FillCalls = 0;
    int Created = 0;
};

} // namespace uitest
