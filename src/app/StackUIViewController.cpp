/*
 * Runs a stack of views through opening, covering, closing and clearing, and calls their hooks in
 * a fixed order. Push stores the old top before adding the new view; Pop takes a view off the
 * stack at once and leaves the rest to DelayedHide, which ends in a callback that restores the new
 * top. Between those two moments the view is held in removedViews. The lists hold refs that read
 * null once a view is destroyed, so the readers skip such entries. The variants below mostly
 * change what Store and Restore do to covered views.
 */
#include "app/StackUIViewController.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "app/locks/CommonLockPopup.h"

#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The player gets `clip` under its own name unless it has a clip of that name already.
void EnsureClip(engine::Animation& player, const engine::ClipPtr& clip) {
    // `clip` must not be null; the callers check that. A view reused from the pool may have its
    // clip from an earlier opening.
    if (!player.GetClip(clip->Name)) {
        player.AddClip(clip, clip->Name);
    }
}

// Lets Pop tell a lock from an ordinary view: without it, closing a lock would raise another one.
bool IsInputLock(const UIViewController* vc) {
    return vc->Owner() && vc->Owner()->GetComponent<CommonLockPopup>() != nullptr;
}

void EraseRef(std::vector<engine::Ref<UIViewController>>& list, const UIViewController* vc) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == vc; });
    if (it != list.end()) {
        list.erase(it);
    }
}

} // namespace

UIViewController* StackUIViewController::Push(UIViewController* vc) {
    if (!vc) {
        return nullptr;
    }
    // Must come before the append, or Top() would be vc itself and the covered view would never
    // hear OnStore.
    Store(Top(), vc);
    stack.emplace_back(vc);
    vc->stack = this;

    engine::Animation* player = vc->UIAnimation();
    if (!player) {
        engine::Log::Warning("animation component 없음 - " + (vc->Owner() ? vc->Owner()->Name() : std::string()), vc);
    } else if (UIAnimationClip* clips = vc->Clips(); clips && clips->Open) {
        EnsureClip(*player, clips->Open);
        // The wait belongs to this view alone: unloading another view of the stack never cancels it.
        engine::Ref<UIViewController> opening(vc);
        // The handle is kept on the view so that Pop and Unload can stop the wait; otherwise
        // OnPush could reach a view that is already closing or back in its pool.
        vc->_openWait = StartRoutine(util::WaitAnimation(player, clips->Open->Name, [opening] {
            if (UIViewController* view = opening.Get()) {
                view->OnPush();
            }
        }));
        Show(vc);
        vc->OnTop();
        return vc;
    }
    // Without an open clip OnPush runs before Show, so the view's set-up is done before its object
    // is activated here.
    vc->OnPush();
    Show(vc);
    vc->OnTop();
    return vc;
}

void StackUIViewController::Pop(UIViewController* vc) {
    if (!vc) {
        return;
    }
    if (!Contains(vc)) {
        // Closing twice would give the same object back to its pool twice.
        engine::Log::Warning(
            fmt::format("Pop: '{}' is not on the stack (closing or closed)", vc->Owner() ? vc->Owner()->Name() : ""),
            vc);
        return;
    }
    // Worked out now and captured by value, because the view may be gone when the callback runs.
    const bool isLock = IsInputLock(vc);
    if (!isLock) {
        util::PushLockPopup(false);
    }
    // Removed by identity, not as the last entry, so a view in the middle can be closed too. It
    // happens before OnPop, so a hook that asks for Top() gets the new state.
    EraseRef(stack, vc);
    removedViews.emplace_back(vc);
    // A view that closes before its open clip ended never hears OnPush.
    vc->_openWait.Stop();
    vc->OnPop();
    vc->WillBeHide = true;

    engine::Ref<UIViewController> closing(vc);
    StartRoutine(DelayedHide(vc, [this, closing, isLock] {
        // Read when the close has finished, not when Pop was called: a view pushed during the
        // close clip is the one that hears OnRestore and OnTop.
        UIViewController* top = Top();
        Restore(top, closing.Get());
        if (top) {
            top->OnTop();
        }
        // Pairs with the PushLockPopup above; both depend on the same isLock, so each close lowers
        // the lock it raised.
        if (!isLock) {
            util::HideLockPopup();
        }
    }));
}

void StackUIViewController::Store(UIViewController* vc, UIViewController* nextvc) {
    if (vc) {
        vc->OnStore(nextvc);
    }
}

void StackUIViewController::Restore(UIViewController* vc, UIViewController* nextvc) {
    if (vc) {
        vc->OnRestore(nextvc);
    }
}

void StackUIViewController::Show(UIViewController* vc) {
    if (vc && vc->Owner()) {
        vc->Owner()->SetActive(true);
    }
}

void StackUIViewController::Hide(UIViewController* vc) {
    if (vc && vc->Owner()) {
        vc->Owner()->SetActive(false);
    }
}

void StackUIViewController::Unload(UIViewController* vc) {
    if (!vc) {
        return;
    }
    // Pop has stopped this wait already, but Clear comes here directly. OnClear then runs before
    // the release, while the object has not yet been given back.
    vc->_openWait.Stop();
    vc->OnClear();
    if (SceneObjectPoolContainer* pool = GlobalPoolManager::Get()) {
        pool->Release(engine::Ref<engine::SceneObject>(vc->Owner()));
    }
}

bool StackUIViewController::Pop() {
    UIViewController* top = Top();
    engine::Log::Info(fmt::format("Top : {}, Back Function", top && top->Owner() ? top->Owner()->Name() : "NULL"));
    if (!top) {
        engine::Log::Error("Stack is NULL");
        return false;
    }
    // Only the back action asks the view for permission; Pop(vc), FindAndPop and PopPopups do not
    // go through OnPreBack here.
    if (!top->OnPreBack()) {
        return false;
    }
    Pop(top);
    return true;
}

// Skips refs of destroyed views, which stay in the list until Clear: for A, B and a destroyed C
// this gives B.
UIViewController* StackUIViewController::Top() const {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (UIViewController* view = it->Get()) {
            return view;
        }
    }
    return nullptr;
}

int StackUIViewController::GetStackCount() const {
    return static_cast<int>(GetEnumerable().size());
}

int StackUIViewController::GetRemovedViewCount() const {
    return static_cast<int>(
        std::count_if(removedViews.begin(), removedViews.end(), [](const auto& ref) { return ref.Get() != nullptr; }));
}

void StackUIViewController::Clear() {
    // A hook may push onto this stack meanwhile; only the views there now leave it.
    const std::vector<engine::Ref<UIViewController>> views = stack;
    for (const auto& ref : views) {
        if (UIViewController* view = ref.Get()) {
            Unload(view);
        }
    }
    // Drops the unloaded views and dead refs only. If A and B were on the stack and A's OnClear
    // pushed C, C is neither unloaded nor removed.
    std::erase_if(stack, [&](const engine::Ref<UIViewController>& ref) {
        return !ref.Get() || std::find(views.begin(), views.end(), ref) != views.end();
    });
}

void StackUIViewController::Refresh() {
    // Walks a list taken up front, so a hook that pushes or pops cannot break the loop; a view
    // pushed meanwhile is not refreshed.
    for (UIViewController* view : GetEnumerable()) {
        view->OnRefresh();
    }
}

std::vector<UIViewController*> StackUIViewController::GetEnumerable() const {
    std::vector<UIViewController*> views;
    views.reserve(stack.size());
    for (const auto& ref : stack) {
        if (UIViewController* view = ref.Get()) {
            views.push_back(view);
        }
    }
    return views;
}

engine::Routine StackUIViewController::DelayedHide(UIViewController* vc, std::function<void()> cbAction) {
    // The view can be destroyed while the clip plays, so after the wait it is reached only through
    // this ref, never through vc.
    engine::Ref<UIViewController> closing(vc);
    UIAnimationClip* clips = vc ? vc->Clips() : nullptr;
    engine::Animation* player = vc ? vc->UIAnimation() : nullptr;
    if (clips && clips->Close && player) {
        EnsureClip(*player, clips->Close);
        co_await util::WaitAnimation(player, clips->Close->Name, {});
    }
    if (UIViewController* view = closing.Get()) {
        Hide(view);
        Unload(view);
    }
    // Comes before the callback, so GetRemovedViewCount no longer counts this view when the
    // restore hooks run.
    std::erase_if(removedViews,
                  [&](const engine::Ref<UIViewController>& ref) { return !ref.Get() || ref.Get() == closing.Get(); });
    // Runs even when the view was destroyed during the wait; otherwise the input lock raised by
    // Pop would stay up.
    if (cbAction) {
        cbAction();
    }
}

bool StackUIViewController::Contains(const UIViewController* vc) const {
    // vc must not be null, since null would match the ref of a destroyed view.
    return std::any_of(stack.begin(), stack.end(), [&](const auto& ref) { return ref.Get() == vc; });
}

// ---- StackPagePopup ----------------------------------------------------------------------------------

void StackPagePopup::Store(UIViewController* vc, UIViewController* nextvc) {
    if (!vc) {
        return;
    }
    StackUIViewController::Store(vc, nextvc);
    // nextvc is not on the stack yet, so the walk starts at the old top. With page P and popups A
    // and B, pushing another page fades B, A and P and stops there; pushing a popup fades nothing.
    if (dynamic_cast<UIBasePage*>(nextvc)) {
        SetActiveFromTopUntilType<UIBasePage>(false);
    }
}

void StackPagePopup::Restore(UIViewController* vc, UIViewController* nextvc) {
    if (!vc) {
        return;
    }
    StackUIViewController::Restore(vc, nextvc);
    // The closed page has already left the stack, so the walk starts at the new top and again ends
    // at the nearest page.
    if (dynamic_cast<UIBasePage*>(nextvc)) {
        SetActiveFromTopUntilType<UIBasePage>(true);
    }
}

void StackPagePopup::SetActiveFromTopUntil(bool active, const std::function<bool(UIViewController*)>& isStop) {
    const std::vector<UIViewController*> views = GetEnumerable();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        // Only the alpha changes and the objects stay active. A view without a group is passed
        // over but can still end the walk.
        if (engine::CanvasGroup* group = (*it)->RootCanvasGroup.Get()) {
            group->SetAlpha(active ? 1.0f : 0.0f);
        }
        if (isStop(*it)) {
            break;
        }
    }
}

void StackPagePopup::PopPopups() {
    // The loop moves on because Pop takes each view off the stack at once, though its close clip
    // may still be playing.
    while (UIViewController* top = Top()) {
        if (!dynamic_cast<UIBasePopup*>(top)) {
            break;
        }
        Pop(top);
    }
}

int StackPagePopup::GetTopPopupCount() const {
    const std::vector<UIViewController*> views = GetEnumerable();
    int count = 0;
    // For page, popup, page, popup, popup, bottom first, the count is 2.
    for (auto it = views.rbegin(); it != views.rend() && dynamic_cast<UIBasePopup*>(*it); ++it) {
        ++count;
    }
    return count;
}

// ---- StackPageHud, StackPage -------------------------------------------------------------------------

UIViewController* StackPageHud::Push(UIViewController* vc) {
    // Only opening differs from the base: closing still plays the close clip and calls OnTop on
    // the uncovered view.
    if (!vc) {
        return nullptr;
    }
    Store(Top(), vc);
    stack.emplace_back(vc);
    vc->stack = this;
    vc->OnPush();
    Show(vc);
    return vc;
}

void StackPage::Store(UIViewController* vc, UIViewController* nextvc) {
    if (!vc) {
        return;
    }
    // The hook comes first, so OnStore runs before this deactivation.
    StackUIViewController::Store(vc, nextvc);
    if (vc->Owner()) {
        vc->Owner()->SetActive(false);
    }
}

void StackPage::Restore(UIViewController* vc, UIViewController* nextvc) {
    if (!vc) {
        return;
    }
    // OnRestore runs before the activation below, so for a covered view the hook must not count on
    // an active object. Closing a view from the middle also leads here, with a top that was never
    // covered and is simply activated again.
    StackUIViewController::Restore(vc, nextvc);
    if (vc->Owner()) {
        vc->Owner()->SetActive(true);
    }
}
