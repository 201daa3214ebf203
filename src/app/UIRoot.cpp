/*
 * Builds the UI root hierarchy and hooks up its manager. UIRoot::Create makes one holder object,
 * puts the camera and five canvas roots under it, then adds the manager and one stack component
 * per canvas root to the holder itself. FindOrCreate reuses the live holder through
 * UIManager::Instance and falls back to Create. RegisterUIFrameViews is separate from the
 * building: it makes the view classes known to the template loader.
 */
#include "app/UIRoot.h"

#include "app/AnchorController.h"
#include "app/StackUIViewController.h"
#include "app/UIManager.h"
#include "app/locks/CommonLockPopup.h"
#include "app/locks/CommonPopupLockPacket.h"
#include "app/locks/LoadingIndicator.h"
#include "app/locks/Loading_Root.h"
#include "app/views/MessageBoxViews.h"

#include "engine/SceneObject.h"
#include "engine/input/Camera.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <string>

void UIBackRoot::Awake() {
    Owner()->KeepAcrossLoads();
}

void UIManagerBlocker::OnEnable() {
    // Does nothing without a manager instance, so a blocker can be enabled while no UI root
    // exists.
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetEnabled(false);
    }
}

void UIManagerBlocker::OnDisable() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetEnabled(true);
    }
}

namespace {

// A screen-space root canvas covering the screen, catching rays, drawn in `sortOrder`.
engine::SceneObject* MakeStackRoot(engine::SceneObject* parent, std::string_view name, int sortOrder) {
    engine::SceneObject* root = engine::SceneObject::Create(std::string(name), parent);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortOrder);
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::GraphicRaycaster>();
    return root;
}

template <class Stack> engine::Ref<Stack> AddStack(engine::SceneObject* holder, engine::SceneObject* root) {
    // The component lives on the holder while its views go under root, so the two objects are
    // passed separately.
    auto* stack = holder->AddComponent<Stack>();
    stack->root = root;
    return engine::Ref<Stack>(stack);
}

} // namespace

engine::SceneObject* UIRoot::Create() {
    engine::SceneObject* holder = engine::SceneObject::Create(std::string(Name));
    // Added before any child is made; its Awake keeps the holder, and with it the whole tree,
    // across scene loads.
    holder->AddComponent<UIBackRoot>();

    engine::SceneObject* cameraObject = engine::SceneObject::Create(std::string(CameraName), holder);
    cameraObject->AddComponent<engine::Camera>();
    engine::SceneObject* normal = MakeStackRoot(holder, StackNormalName, SortNormal);
    engine::SceneObject* hud = MakeStackRoot(holder, StackHudName, SortHud);
    engine::SceneObject* popup = MakeStackRoot(holder, StackPopupName, SortPopup);
    engine::SceneObject* tutorial = MakeStackRoot(holder, StackTutorialName, SortTutorial);
    engine::SceneObject* overlay = MakeStackRoot(holder, StackOverlayName, SortOverlay);

    // Made after its children, so that it finds the camera among them.
    auto* manager = holder->AddComponent<UIManager>();
    manager->stackNormal = AddStack<StackPagePopup>(holder, normal);
    // The HUD stack is the one with its own class; the other four share StackPagePopup and differ
    // only in their root and sort order.
    manager->stackHud = AddStack<StackPageHud>(holder, hud);
    manager->stackPopup = AddStack<StackPagePopup>(holder, popup);
    manager->stackTutorial = AddStack<StackPagePopup>(holder, tutorial);
    manager->stackOverlay = AddStack<StackPagePopup>(holder, overlay);
    return holder;
}

engine::SceneObject* UIRoot::FindOrCreate() {
    // The name check matters: a manager that sits on an object with another name is not taken for
    // the UI root, and a new root is built.
    if (UIManager* ui = UIManager::Instance(); ui && ui->Owner() && ui->Owner()->Name() == Name) {
        return ui->Owner();
    }
    return Create();
}

void RegisterUIFrameViews() {
    // The strings below are the component type names that templates use, so renaming one breaks
    // the templates that name it.
    RegisterViewFrameComponents();
    RegisterViewClass<CommonLockPopup>("CommonLockPopup");
    RegisterViewClass<CommonPopupLockPacket>("CommonPopupLockPacket");
    RegisterViewClass<LoadingIndicator>("LoadingIndicator");
    RegisterViewClass<Loading_Root>("Loading_Root");
    RegisterMessageBoxViews();
    AnchorController::Register();
}
