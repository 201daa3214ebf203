#pragma once
// The change confirmation of one card (template "Card_Change_Popup"): OK runs the opener's action, then closes;
// cancel closes. Main thread only.

#include "app/UIResourceKey.h"
#include "game/stations/StationConfirmPopup.h"

#include "engine/assets/ViewBinding.h"

class ChangeCardPopup : public CardConfirmPopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Card_Change_Popup"};

    ChangeCardPopup() : CardConfirmPopup(AfterOk::Close) {}
    ChangeCardPopup(const ChangeCardPopup& other) : CardConfirmPopup(other) {}
    static void DescribeBindings(engine::ViewBindings<ChangeCardPopup>& b);

    void OnClickOk() { Confirm(); }
    void OnClickCancel() { Close(); }

protected:
    void Awake() override;
};
