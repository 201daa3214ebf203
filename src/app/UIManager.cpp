/*
 * Builds views from pooled objects and directs calls to the five view stacks. The push templates
 * in the header take an object from AcquireViewObject, look for the view class on it, and then
 * either finish it with PrepareView and push it or hand it back through RejectViewObject. Stack
 * references may be unset, so the methods here test them before use. The current manager and the
 * popup-cleared hook are shared statically.
 */
#include "app/UIManager.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"

#include "engine/Log.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/input/Camera.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it must be freed with std::free and not delete.
    // If it fails, the raw name is used; on success "St9exception" reads as "std::exception".
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace

UIManager::~UIManager() = default;

UIManager* UIManager::Instance() {
    return _instance.Get();
}

void UIManager::Awake() {
    // A later manager replaces an earlier one as the instance.
    _instance = this;
    for (int i = 0; i < Owner()->ChildCount() && !uiCamera; ++i) {
        uiCamera = Owner()->Child(i)->GetComponentInChildren<engine::Camera>(true);
    }
}

void UIManager::OnDestroy() {
    // Only the current instance clears the reference; an older manager destroyed after a newer one
    // has woken must not unset it.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

void UIManager::LogNoStack() {
    engine::Log::Error("Stack is NULL");
}

void UIManager::LogEmptyKey(const std::type_info& type) {
    engine::Log::Error(fmt::format("UIManager:: view template key is empty. Type : {}", TypeName(type)));
}

engine::SceneObject* UIManager::AcquireViewObject(std::string_view key, engine::SceneObject* root) {
    SceneObjectPoolContainer* pool = GlobalPoolManager::Get();
    // A missing pool and a group without a copy both lead to the same null answer and log line.
    engine::SceneObject* object = pool ? pool->Acquire(engine::ViewTemplate::GroupName(key), root).Get() : nullptr;
    if (!object) {
        engine::Log::Error(fmt::format("go is not exist. : {}", key));
        return nullptr;
    }
    // Pooled objects may still carry the position of their last use, so the anchor is set again on
    // each acquire.
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0, 0});
    }
    object->SetActive(true);
    return object;
}

void UIManager::RejectViewObject(engine::SceneObject* object, const std::type_info& type, std::string_view key) {
    engine::Log::Error(fmt::format("UIManager:: the view of template '{}' is not a {}", key, TypeName(type)), object);
    // Nothing half-made stays on the screen.
    if (SceneObjectPoolContainer* pool = GlobalPoolManager::Get()) {
        pool->Release(engine::Ref<engine::SceneObject>(object));
    }
}

// Runs before the view is pushed. Components are added only where missing, so a reused copy does
// not collect duplicates.
void UIManager::PrepareView(UIViewController& view) {
    engine::SceneObject* object = view.Owner();
    object->GetOrAddComponent<engine::Canvas>();
    object->GetOrAddComponent<engine::GraphicRaycaster>();
    view.RootCanvasGroup = object->GetOrAddComponent<engine::CanvasGroup>();
}

// False has two meanings: the chosen stack's Pop refused, or all three stacks were empty, which is
// the case logged here. With one overlay view and two popups, only the overlay is asked.
bool UIManager::Back() {
    if (StackPagePopup* overlay = stackOverlay.Get(); overlay && overlay->GetStackCount() > 0) {
        return overlay->Pop();
    }
    if (StackPagePopup* popup = stackPopup.Get(); popup && popup->GetStackCount() > 0) {
        return popup->Pop();
    }
    if (StackPagePopup* normal = stackNormal.Get(); normal && normal->GetStackCount() > 0) {
        return normal->Pop();
    }
    engine::Log::Error("Stack is NULL");
    return false;
}

// Uses the same order as Back, but moves on to the next stack whenever one has no top view.
UIViewController* UIManager::GetTop() const {
    for (StackPagePopup* stack : {stackOverlay.Get(), stackPopup.Get(), stackNormal.Get()}) {
        if (UIViewController* top = stack ? stack->Top() : nullptr) {
            return top;
        }
    }
    return nullptr;
}

UIViewController* UIManager::GetTop_StackNormal() const {
    return stackNormal ? stackNormal->Top() : nullptr;
}

int UIManager::GetTutorialCount() const {
    return stackTutorial ? stackTutorial->GetStackCount() : 0;
}

int UIManager::GetStackNormalCount() const {
    return stackNormal ? stackNormal->GetTopPopupCount() : 0;
}

int UIManager::GetPopupCount() const {
    return stackPopup ? stackPopup->GetTopPopupCount() : 0;
}

// One overlay view, two pages and one popup give 4; HUD and tutorial views are not counted.
int UIManager::GetRemainStackCount() const {
    int count = 0;
    for (StackPagePopup* stack : {stackOverlay.Get(), stackNormal.Get(), stackPopup.Get()}) {
        count += stack ? stack->GetStackCount() : 0;
    }
    return count;
}

void UIManager::Refresh() {
    // The element type is spelled out because the HUD stack is of a different class from the
    // others, and the list cannot deduce a common base by itself.
    for (StackUIViewController* stack : std::initializer_list<StackUIViewController*>{
             stackNormal.Get(), stackHud.Get(), stackPopup.Get(), stackTutorial.Get(), stackOverlay.Get()}) {
        if (stack) {
            stack->Refresh();
        }
    }
}

void UIManager::Clear() {
    ClearHud();
    if (stackNormal) {
        stackNormal->Clear();
    }
    // Goes through ClearPopup rather than the stack itself so that the hook runs; at that moment
    // the tutorial stack has not been cleared yet.
    ClearPopup();
    ClearTutorial();
}

namespace {
std::function<void()>& PopupStackClearedHook() {
    // Created on first use and shared by all managers, so a hook can be set before any manager
    // exists and stays when one is destroyed.
    static std::function<void()> hook;
    return hook;
}
} // namespace

// Replaces the previous hook; an empty function removes it.
void UIManager::SetPopupStackClearedHook(std::function<void()> hook) {
    PopupStackClearedHook() = std::move(hook);
}

void UIManager::ClearPopup() {
    if (stackPopup) {
        stackPopup->Clear();
    }
    // Runs even when there is no popup stack or it was already empty, so the hook must cope with
    // having nothing to end.
    if (PopupStackClearedHook()) {
        PopupStackClearedHook()();
    }
}

void UIManager::ClearHud() {
    if (stackHud) {
        stackHud->Clear();
    }
}

void UIManager::ClearTutorial() {
    if (stackTutorial) {
        stackTutorial->Clear();
    }
}

void UIManager::ClearOverlay() {
    if (stackOverlay) {
        stackOverlay->Clear();
    }
}

// Only the root's active state changes; the pages stay on the stack and are still counted and
// found.
void UIManager::SetStackVisible(bool visible) {
    if (engine::SceneObject* root = stackNormal ? stackNormal->root.Get() : nullptr) {
        root->SetActive(visible);
    }
}

engine::Routine UIManager::CoDelayedDestroy(engine::SceneObject* sceneObject, float seconds) {
    // The Ref notices if the object is destroyed during the wait, in which case nothing is
    // released. The pool is looked up only after the wait, as it may have changed by then.
    engine::Ref<engine::SceneObject> target(sceneObject);
    co_await engine::WaitSecondsRealtime(seconds);
    if (target) {
        if (SceneObjectPoolContainer* pool = GlobalPoolManager::Get()) {
            pool->Release(target);
        }
    }
}
