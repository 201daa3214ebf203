#pragma once
// The screen stack: one manager with five stacks of views (page, HUD, popup, tutorial, overlay), living on the UI
// root for the life of the client. A screen asks for a view by its class; the manager takes a copy of the class's
// preloaded view template from the scene-object pool (the group named by the class's UIResourceKeyAttribute),
// places it under the stack's root, pushes it and returns it for the caller to fill:
//
//   if (auto* box = UIManager::Instance()->PushPopup<MessageBoxConfirm>()) { box->Setup(...); }
//
// A push of a class whose template was not preloaded (or that has no key) pushes nothing, calls no hook and
// answers none after logging the errors. Finds answer the lowest view of the class that is not closing. Main
// thread only.

#include "app/StackUIViewController.h"
#include "app/UIResourceKey.h"
#include "app/UIViewController.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {
class Camera;
} // namespace engine

// A view class whose pushes on the overlay stack first close the open view of that class there, so that at most
// one shows (the toast): `static constexpr bool OneOpenOnOverlay = true;` in the class.
template <class T>
concept OneOpenOnOverlayView = requires {
    requires T::OneOpenOnOverlay;
};

class UIManager : public engine::Component {
public:
    // The stacks, set in the UI root.
    engine::Ref<StackPagePopup> stackNormal;
    engine::Ref<StackPageHud> stackHud;
    engine::Ref<StackPagePopup> stackPopup;
    engine::Ref<StackPagePopup> stackTutorial;
    engine::Ref<StackPagePopup> stackOverlay;

    UIManager() = default;
    UIManager(const UIManager&) = default;
    ~UIManager() override;

    // The manager made last and still alive, or none.
    static UIManager* Instance();
    // The first camera among the manager's child objects when it was made, or none.
    engine::Camera* UICamera() const { return uiCamera.Get(); }

    // ---- pushes: T or none -------------------------------------------------------------------------
    template <class T> T* Push(std::string_view resKey = {}) { return PushOnStack<T>(stackNormal.Get(), resKey); }
    template <class T> T* PushPopup(std::string_view resKey = {}) { return PushOnStack<T>(stackPopup.Get(), resKey); }
    template <class T> T* PushTutorial(std::string_view resKey = {}) {
        return PushOnStack<T>(stackTutorial.Get(), resKey);
    }
    // The HUD view of class T already on the HUD stack, moved in front of the other HUD views (no hook runs);
    // otherwise a new one pushed there.
    template <class T> T* PushHud(std::string_view resKey = {}) {
        if (StackPageHud* hud = stackHud.Get()) {
            if (T* open = hud->Find<T>()) {
                open->Owner()->SetAsLastSibling();
                return open;
            }
        }
        return PushOnStack<T>(stackHud.Get(), resKey);
    }
    // For a OneOpenOnOverlayView class the lowest open view of T on the overlay stack is closed first.
    template <class T> T* PushOverlay(std::string_view resKey = {}) {
        if constexpr (OneOpenOnOverlayView<T>) {
            if (StackPagePopup* overlay = stackOverlay.Get()) {
                overlay->FindAndPop<T>();
            }
        }
        return PushOnStack<T>(stackOverlay.Get(), resKey);
    }
    // The open view of T on the overlay stack, or a new one pushed there.
    template <class T> T* FindOrPushOverlay() {
        if (T* open = FindOverlay<T>()) {
            return open;
        }
        return PushOverlay<T>();
    }
    // The stack's Push of the view made by CreateTemplate<T>(stack, resKey).
    template <class T> T* PushOnStack(StackUIViewController* stack, std::string_view resKey = {}) {
        if (!stack) {
            LogNoStack();
            return nullptr;
        }
        T* view = CreateTemplate<T>(stack, resKey);
        if (!view) {
            return nullptr;
        }
        stack->Push(view);
        return view;
    }

    // The view made under the stack's root from the group of resKey, else of T's key.
    template <class T> static T* CreateTemplate(StackUIViewController* stack, std::string_view resKey = {}) {
        const std::string_view key = resKey.empty() ? UIResourceKeyOf<T>() : resKey;
        if (key.empty()) {
            LogEmptyKey(typeid(T));
            return nullptr;
        }
        return CreateTemplate<T>(key, stack ? stack->root.Get() : nullptr);
    }
    // A copy from the pool group `key` under `root`: anchored at (0, 0), active, with a canvas, a ray target and
    // a canvas group (its RootCanvasGroup). None, logged, when the group has no copy or the copy holds no T (the
    // copy then goes back to its pool).
    template <class T> static T* CreateTemplate(std::string_view key, engine::SceneObject* root) {
        engine::SceneObject* object = AcquireViewObject(key, root);
        if (!object) {
            return nullptr;
        }
        T* view = object->GetComponent<T>();
        if (!view) {
            RejectViewObject(object, typeid(T), key);
            return nullptr;
        }
        PrepareView(*view);
        return view;
    }

    // ---- finds: the lowest view of T that is not closing --------------------------------------------
    template <class T> T* Find() const { return FindOn<T>(stackNormal.Get()); }
    template <class T> T* FindHud() const { return FindOn<T>(stackHud.Get()); }
    template <class T> T* FindPopup() const { return FindOn<T>(stackPopup.Get()); }
    template <class T> T* FindTutorial() const { return FindOn<T>(stackTutorial.Get()); }
    template <class T> T* FindOverlay() const { return FindOn<T>(stackOverlay.Get()); }
    // Every view of T that is not closing, bottom first.
    template <class T> std::vector<T*> FindAllPopup() const {
        return stackPopup ? stackPopup->FindAll<T>() : std::vector<T*>{};
    }
    template <class T> std::vector<T*> FindAllTutorial() const {
        return stackTutorial ? stackTutorial->FindAll<T>() : std::vector<T*>{};
    }
    // Closes the HUD view of T, when there is one.
    template <class T> void CloseHud() {
        if (T* hud = FindHud<T>()) {
            hud->Close();
        }
    }

    // The back action: the overlay stack's, else the popup stack's, else the page stack's, whichever has views
    // first; a refusal does not fall through. Never the HUD or tutorial stack. False (logged "Stack is NULL")
    // when all three are empty.
    bool Back();
    // Top of the overlay stack, else of the popup stack, else of the page stack.
    UIViewController* GetTop() const;
    UIViewController* GetTop_StackNormal() const;
    int GetTutorialCount() const;
    // Popups above the top page of the page stack.
    int GetStackNormalCount() const;
    // Popups above the top page of the popup stack.
    int GetPopupCount() const;
    // Views on the overlay, page and popup stacks together.
    int GetRemainStackCount() const;
    // OnRefresh on every view of the page, HUD, popup, tutorial and overlay stacks, each bottom first.
    void Refresh();
    // Clears the HUD, page, popup and tutorial stacks, in that order; the overlay stack stays.
    void Clear();
    // Clears the popup stack, then runs the popup-stack-cleared hook.
    void ClearPopup();
    // Runs after every clear of the popup stack (Clear, ClearPopup, so scene moves and the restart too): a popup
    // flow that a clear cut short never ends by itself. One hook; none by default.
    static void SetPopupStackClearedHook(std::function<void()> hook);
    void ClearHud();
    void ClearTutorial();
    void ClearOverlay();
    // Activates or deactivates the page stack's root object.
    void SetStackVisible(bool visible);
    // Waits `seconds` of real time, then gives the object back to the scene-object pool.
    static engine::Routine CoDelayedDestroy(engine::SceneObject* sceneObject, float seconds);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T> static T* FindOn(const StackUIViewController* stack) {
        return stack ? stack->Find<T>() : nullptr;
    }

    static void LogNoStack();
    static void LogEmptyKey(const std::type_info& type);
    static engine::SceneObject* AcquireViewObject(std::string_view key, engine::SceneObject* root);
    static void RejectViewObject(engine::SceneObject* object, const std::type_info& type, std::string_view key);
    static void PrepareView(UIViewController& view);

    engine::Ref<engine::Camera> uiCamera;
    static inline engine::Ref<UIManager> _instance;
};
