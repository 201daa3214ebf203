#pragma once
// Base of every view the screen stacks show and of every list item: the per-view state the stacks keep and
// the hooks they and the scene-object pool call. Over one life on a page-popup stack a view hears:
//   AcquireFromPool (taken from the pool);
//   pushed: the old top gets OnStore(this); with an open clip OnTop, the clip, then OnPush; else OnPush, OnTop;
//   covered: OnStore(cover); uncovered once the cover has closed: OnRestore(cover), then OnTop;
//   closed: OnPop, WillBeHide true, the close clip, OnClear, ReleaseToPool (WillBeHide false).
// A cleared stack skips OnPop and the clip. Main thread only.

#include "app/UIResourceKey.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/ViewBinding.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <string>
#include <utility>

namespace engine {
class Animation;
class CanvasGroup;
} // namespace engine

class StackUIViewController;

// The open and close clips of a view (data only). A view without this component, or with an empty slot,
// opens or closes without a clip. In a template: "UIAnimationClip": {"open": {clip}, "close": {clip}}, each
// clip written as in the clip list of "Animation".
class UIAnimationClip : public engine::Component {
public:
    UIAnimationClip() = default;
    UIAnimationClip(const UIAnimationClip&) = default;

    engine::ClipPtr Open;
    engine::ClipPtr Close;
};

class UIViewController : public engine::Component, public engine::IHandlerTarget {
public:
    // The group-alpha handle of the whole view, set when the view is made for a stack.
    engine::Ref<engine::CanvasGroup> RootCanvasGroup;
    // The stack the view was last pushed on; never cleared.
    engine::Ref<StackUIViewController> stack;
    // True from the moment the view is popped until it is back in the pool; the finds skip such views.
    bool WillBeHide = false;

    ~UIViewController() override;

    // The clip-list player of the view's object, or none.
    engine::Animation* UIAnimation() const;
    // The open and close clips of the view's object, or none.
    UIAnimationClip* Clips() const;

    // ---- hooks, in slot order -------------------------------------------------------------------
    // After the open clip has ended, or at once without one (at once on the HUD stack).
    virtual void OnPush() {}
    // After the view has left its stack, before its close clip.
    virtual void OnPop() {}
    // On the top view when `nextvc` is pushed over it on the same stack.
    virtual void OnStore(UIViewController* nextvc) { (void)nextvc; }
    // On the view that is the top again once `nextvc` above it has finished closing.
    virtual void OnRestore(UIViewController* nextvc) { (void)nextvc; }
    virtual void OnRefresh() {}
    // Asked on the top view by the back action; false refuses it.
    virtual bool OnPreBack() { return true; }
    // Pushes vc on this view's stack, when this view has one.
    virtual void Push(UIViewController* vc);
    // Pops this view from its stack with the animated close, when it has a stack; nothing otherwise.
    virtual void Close();
    // The pool hands the view out: the group alpha goes back to 1, when the view has a group.
    void AcquireFromPool() override;
    // The pool takes the view back: WillBeHide is cleared.
    void ReleaseToPool() override;
    // The view became the top of its stack (never on the HUD stack).
    virtual void OnTop() {}
    // Just before the view goes back to the pool, after a close or when its stack is cleared.
    virtual void OnClear() {}

    // Handlers that the view's template binds (buttons, toggles, animation events).
    engine::HandlerRegistry& Handlers() override { return _handlers; }

    // Per-template fields every view class reads (none here; popups add theirs).
    template <class V> static void ReadViewFields(V&, engine::ComponentFields<V>&) {}

protected:
    UIViewController() = default;
    // A copy is a fresh view: per-template settings of subclasses copy, the stack state does not.
    UIViewController(const UIViewController& other) : engine::Component(other), engine::IHandlerTarget(other) {}

private:
    friend class StackUIViewController;

    engine::HandlerRegistry _handlers;
    // The pending wait for the open clip; stopped when the view is popped or unloaded.
    engine::RoutineHandle _openWait;
};

// Registers View as a template component type named `name`, naming the template of View's resource key, and
// reading the per-template fields of its base classes (a popup's "exitOnBack") before `read`.
template <class View> void RegisterViewClass(std::string name, engine::ComponentReaders::Reader<View> read = {}) {
    engine::ViewClasses::Register<View>(std::move(name), std::string(UIResourceKeyOf<View>()),
                                        [read = std::move(read)](View& view, engine::ComponentFields<View>& fields) {
                                            View::ReadViewFields(view, fields);
                                            if (read) {
                                                read(view, fields);
                                            }
                                        });
}

// Registers the template readers of the view frame's own components (UIAnimationClip). Idempotent.
void RegisterViewFrameComponents();
