#pragma once
// Base of popups, message boxes, locks and the loading curtain.

#include "app/UIViewController.h"

#include "engine/Task.h"

#include <optional>

class UIBasePopup : public UIViewController {
public:
    enum class MessageBoxResult { Ok = 0, Cancel = 1 };

    // Whether the back action may close this popup (template field "exitOnBack").
    bool ExitOnBack = true;
    // The pending result of a popup shown with an awaitable call; none for popups driven by callbacks. The first
    // completion counts; a popup set up for callbacks resets it, so a reused instance never answers an old wait.
    std::optional<engine::TaskCompletionSource<MessageBoxResult>> TokenTaskCompletion;

    // ExitOnBack.
    bool OnPreBack() override { return ExitOnBack; }

    template <class V> static void ReadViewFields(V& view, engine::ComponentFields<V>& fields) {
        UIViewController::ReadViewFields(view, fields);
        fields.Read("exitOnBack", view.ExitOnBack);
    }

protected:
    UIBasePopup() = default;
    // A copy keeps the template's settings, not a pending result.
    UIBasePopup(const UIBasePopup& other) : UIViewController(other), ExitOnBack(other.ExitOnBack) {}
};
