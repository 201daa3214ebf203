#pragma once
// The removal confirmation of one card (template "Card_Remove_Popup"): OK runs the opener's action once and stays
// open until the reply closes it; cancel closes. Main thread only.

#include "app/UIResourceKey.h"
#include "game/stations/StationConfirmPopup.h"

#include "engine/assets/ViewBinding.h"

class RemoveCardPopup : public CardConfirmPopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Card_Remove_Popup"};

    RemoveCardPopup() : CardConfirmPopup(AfterOk::WaitForReply) {}
    RemoveCardPopup(const RemoveCardPopup& other) : CardConfirmPopup(other) {}
    static void DescribeBindings(engine::ViewBindings<RemoveCardPopup>& b);

    void OnClickRemove() { Confirm(); }
    void OnClickCancel() { Close(); }

    using CardConfirmPopup::Clicked;

protected:
    void Awake() override;
};
