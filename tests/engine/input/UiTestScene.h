#pragma once
// A headless UI scene for input and widget tests: an engine, an event system, a 1000 x 800 screen
// and an overlay canvas that receives rays. Boxes are placed by their bottom-left corner in the
// parent's rectangle, so screen points are easy to read.

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include <string>

namespace uitest {

inline engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0,
                                       engine::SceneObject* parent = nullptr) {
    auto* node = engine::SceneObject::Create(name, parent);
    node->AddComponent<engine::RectTransform>();
    auto* canvas = node->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    if (parent) {
        canvas->SetOverrideSorting(true);
        auto* rect = node->GetComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }
    node->AddComponent<engine::GraphicRaycaster>();
    return node;
}

// A node whose rectangle is `area` (x, y of its bottom-left corner in the parent's rectangle).
inline engine::RectTransform* PlaceRect(engine::SceneObject* node, engine::Rect area) {
    auto* rect = node->GetOrAddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(area.Position());
    rect->SetSizeDelta(area.Size());
    return rect;
}

inline engine::SceneObject* MakeNode(const std::string& name, engine::SceneObject* parent, engine::Rect area) {
    auto* node = engine::SceneObject::Create(name, parent);
    PlaceRect(node, area);
    return node;
}

// A node with an image (a raycast target) covering `area`.
inline engine::SceneObject* MakeBox(const std::string& name, engine::SceneObject* parent, engine::Rect area) {
    auto* node = MakeNode(name, parent, area);
    node->AddComponent<engine::Image>();
    return node;
}

class UiTestScene {
public:
    UiTestScene() {
        engine::Screen::SetSize(1000, 800);
        Root = MakeCanvas("Canvas");
    }
    ~UiTestScene() { engine::Screen::Reset(); }

    void Frame() { Eng.RunFrame(testsupport::kFrame); }
    // A press and release at one point, handled in one frame.
    void Tap(engine::Vector2 p, int pointer = 0) {
        Events.PointerDown(p, pointer);
        Events.PointerUp(p, pointer);
        Frame();
    }
    void Down(engine::Vector2 p, int pointer = 0) {
        Events.PointerDown(p, pointer);
        Frame();
    }
    void Move(engine::Vector2 p, int pointer = 0) {
        Events.PointerMove(p, pointer);
        Frame();
    }
    void Up(engine::Vector2 p, int pointer = 0) {
        Events.PointerUp(p, pointer);
        Frame();
    }
    // The topmost hit's object, null when nothing is hit.
    engine::SceneObject* TopHit(engine::Vector2 p) {
        auto hits = engine::GraphicRaycaster::RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().GameObject.Get();
    }

    testsupport::LogCapture Log;
    engine::Engine Eng;
    engine::EventSystem Events;
    engine::SceneObject* Root = nullptr;
};

} // namespace uitest
