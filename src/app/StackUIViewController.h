#pragma once
// One screen stack: views placed under `root`, index 0 the bottom, the last the top (and the root's last child,
// so it draws in front). Pushing stores the old top and shows the view with its open clip; popping takes the view
// off the stack at once (finds and Top see the new state), raises a transparent input lock, plays the close clip,
// then hides the view, gives it back to the pool, restores the new top and lowers the lock. The stacks never make
// or destroy views; views come from and go back to the scene-object pool. Main thread only.
//
// Variants: StackPagePopup (a page fades the views it covers), StackPageHud (no clip, no OnTop), StackPage
// (covered views are deactivated) and StackPopup (hooks only).

#include "app/UIBasePage.h"
#include "app/UIBasePopup.h"
#include "app/UIViewController.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <functional>
#include <vector>

class StackUIViewController : public engine::Component {
public:
    // Parent of the stack's views.
    engine::Ref<engine::SceneObject> root;

    StackUIViewController() = default;
    StackUIViewController(const StackUIViewController& other) : engine::Component(other), root(other.root) {}

    // ---- virtual operations, in slot order ---------------------------------------------------------
    // Stores the old top, appends vc and opens it (with its open clip: OnTop now, OnPush when the clip has ended;
    // without: OnPush then OnTop). Returns vc; none without a view.
    virtual UIViewController* Push(UIViewController* vc);
    // Closes vc with the animated close. A view that is not on this stack (already closing, or back in its pool)
    // is left alone.
    virtual void Pop(UIViewController* vc);
    // vc, the covered top (may be none), hears OnStore(nextvc).
    virtual void Store(UIViewController* vc, UIViewController* nextvc);
    // vc, the new top (may be none), hears OnRestore(nextvc).
    virtual void Restore(UIViewController* vc, UIViewController* nextvc);
    // Activates the view's object.
    virtual void Show(UIViewController* vc);
    // Deactivates the view's object.
    virtual void Hide(UIViewController* vc);
    // OnClear, then the view's object goes back to the scene-object pool; the view keeps its `stack`.
    virtual void Unload(UIViewController* vc);

    // The back action of this stack: false (logged "Stack is NULL") when empty, false when the top refuses
    // (OnPreBack), else the top is closed and true.
    bool Pop();
    // The last view, or none.
    UIViewController* Top() const;
    int GetStackCount() const;
    // Popped views whose close clip is still playing.
    int GetRemovedViewCount() const;
    // Unloads every view, bottom first: no OnPop, no clip, no lock, no restore. Closing views finish alone.
    void Clear();
    // OnRefresh on every view, bottom first.
    void Refresh();
    // The views, bottom first.
    std::vector<UIViewController*> GetEnumerable() const;

    // The lowest view of class T that is not closing, or none.
    template <class T> T* Find() const {
        for (UIViewController* view : GetEnumerable()) {
            if (auto* found = dynamic_cast<T*>(view); found && !view->WillBeHide) {
                return found;
            }
        }
        return nullptr;
    }
    // Every view of class T that is not closing, bottom first.
    template <class T> std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (UIViewController* view : GetEnumerable()) {
            if (auto* match = dynamic_cast<T*>(view); match && !view->WillBeHide) {
                found.push_back(match);
            }
        }
        return found;
    }
    // Closes the lowest view of class T that is not closing, when there is one.
    template <class T> void FindAndPop() {
        if (T* found = Find<T>()) {
            found->Close();
        }
    }

    // Waits for vc's close clip (when it has one and a player), hides and unloads it, then runs cbAction.
    engine::Routine DelayedHide(UIViewController* vc, std::function<void()> cbAction);

protected:
    bool Contains(const UIViewController* vc) const;

    std::vector<engine::Ref<UIViewController>> stack;
    std::vector<engine::Ref<UIViewController>> removedViews;
};

class StackPagePopup : public StackUIViewController {
public:
    StackPagePopup() = default;
    StackPagePopup(const StackPagePopup&) = default;

    // After the hook: a page pushed over the stack fades every view from the old top down to the nearest page.
    void Store(UIViewController* vc, UIViewController* nextvc) override;
    // After the hook: a closed page brings those views back.
    void Restore(UIViewController* vc, UIViewController* nextvc) override;

    // From the top down, sets each view's group alpha to 1 (active) or 0, stopping after the first view of class
    // Type (that view included).
    template <class Type> void SetActiveFromTopUntilType(bool active) {
        SetActiveFromTopUntil(active, [](UIViewController* view) { return dynamic_cast<Type*>(view) != nullptr; });
    }
    // Closes popups from the top while the top is a popup.
    void PopPopups();
    // Popups counted from the top down to the first view that is not one.
    int GetTopPopupCount() const;

private:
    void SetActiveFromTopUntil(bool active, const std::function<bool(UIViewController*)>& isStop);
};

class StackPageHud : public StackUIViewController {
public:
    StackPageHud() = default;
    StackPageHud(const StackPageHud&) = default;

    // Shows the view at once: the old top hears OnStore, vc hears OnPush; no clip, no OnTop.
    UIViewController* Push(UIViewController* vc) override;
};

class StackPage : public StackUIViewController {
public:
    StackPage() = default;
    StackPage(const StackPage&) = default;

    // After the hook the covered view's object is deactivated.
    void Store(UIViewController* vc, UIViewController* nextvc) override;
    // After the hook the view's object is activated again.
    void Restore(UIViewController* vc, UIViewController* nextvc) override;
};

class StackPopup : public StackUIViewController {
public:
    StackPopup() = default;
    StackPopup(const StackPopup&) = default;
};
