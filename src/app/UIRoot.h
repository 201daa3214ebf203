#pragma once
// The UI root: the scene object "UI Root_Back", kept across scene loads, holding the UIManager and its five
// stacks. Each stack's views go under a root object of its own with its own canvas; the canvases draw in the
// order page, HUD, popup, tutorial, overlay, so the overlay (locks, the loading curtain) covers everything.
//
//   UI Root_Back    UIBackRoot, UIManager, the five stack components
//     UICamera      the manager's UI camera
//     StackNormal   page stack root      (sort order 0)
//     StackHud      HUD stack root       (100)
//     StackPopup    popup stack root     (200)
//     StackTutorial tutorial stack root  (300)
//     StackOverlay  overlay stack root   (400)
//
// The stack components sit on the UI root itself, so hiding a stack root (UIManager::SetStackVisible) never stops
// the close of one of its views.

#include "engine/Component.h"

#include <string_view>

namespace engine {
class SceneObject;
} // namespace engine

class UIManager;

// Keeps its scene object across scene loads (the back part of the UI root).
class UIBackRoot : public engine::Component {
public:
    UIBackRoot() = default;
    UIBackRoot(const UIBackRoot&) = default;

protected:
    void Awake() override;
};

// While its scene object is active the manager component is switched off; it is switched on again when the
// object is deactivated. No manager operation depends on the switch.
class UIManagerBlocker : public engine::Component {
public:
    UIManagerBlocker() = default;
    UIManagerBlocker(const UIManagerBlocker&) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class UIRoot {
public:
    static constexpr std::string_view Name = "UI Root_Back";
    static constexpr std::string_view StackNormalName = "StackNormal";
    static constexpr std::string_view StackHudName = "StackHud";
    static constexpr std::string_view StackPopupName = "StackPopup";
    static constexpr std::string_view StackTutorialName = "StackTutorial";
    static constexpr std::string_view StackOverlayName = "StackOverlay";
    static constexpr std::string_view CameraName = "UICamera";

    static constexpr int SortNormal = 0;
    static constexpr int SortHud = 100;
    static constexpr int SortPopup = 200;
    static constexpr int SortTutorial = 300;
    static constexpr int SortOverlay = 400;

    // Builds the UI root (kept across loads) and returns its object; its manager becomes UIManager::Instance.
    static engine::SceneObject* Create();
    // The live UI root, or a new one.
    static engine::SceneObject* FindOrCreate();
};

// Registers the template readers of the view frame's components (the anchor component included) and of the lock,
// indicator and message-box views. Call once at start-up, before their templates load; calling again changes
// nothing.
void RegisterUIFrameViews();
