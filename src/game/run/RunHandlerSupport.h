#pragma once
// Small helpers the run's reply handlers share. Main thread only.

#include "app/UIManager.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "state/records/InGameInfo.h"
#include "state/records/UserInfo.h"

inline const engine::Logger RunLog{"run"};

namespace runhandlers {

inline ClientGlobalData* State() {
    return ClientGlobalData::Instance();
}

// The held run, or null.
inline Qorvel::InGameInfo* HeldRun() {
    ClientGlobalData* state = State();
    return state ? state->InGameInfo.get() : nullptr;
}

// The player's state; None without a profile.
inline Define::UserState PlayerState() {
    ClientGlobalData* state = State();
    return state && state->UserInfo ? state->UserInfo->State : Define::UserState::None;
}

inline void SetPlayerState(Define::UserState value) {
    ClientGlobalData* state = State();
    if (state && state->UserInfo) {
        state->UserInfo->State = value;
    } else {
        RunLog.Warning("no player profile to take the user state");
    }
}

// The page of T on the normal stack, pushed when there is none; with `reactivate`, an open one whose object was
// hidden is made active again.
template <class T> T* FindOrPushPage(UIManager& ui, bool reactivate = false) {
    if (T* page = ui.Find<T>()) {
        if (reactivate && page->Owner() && !page->Owner()->ActiveSelf()) {
            page->Owner()->SetActive(true);
        }
        return page;
    }
    return ui.Push<T>();
}

// A view of T on the normal stack or, failing that, on the popup stack.
template <class T> T* FindOpen(UIManager& ui) {
    if (T* view = ui.Find<T>()) {
        return view;
    }
    return ui.FindPopup<T>();
}

template <class T> void CloseOpen(UIManager& ui) {
    if (T* view = FindOpen<T>(ui)) {
        view->Close();
    }
}

} // namespace runhandlers
