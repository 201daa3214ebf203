/*
 * Binds the card view and routes the template's two clicks by handler name: remove goes to
 * Confirm, cancel to Close.
 */
#include "game/stations/RemoveCardPopup.h"

#include "game/cards/CardSlot.h"

void RemoveCardPopup::DescribeBindings(engine::ViewBindings<RemoveCardPopup>& b) {
    b.Bind(&RemoveCardPopup::_skillCard, "Frame/Card");
}

void RemoveCardPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickRemove", this, &RemoveCardPopup::OnClickRemove);
    Handlers().Register("OnClickCancel", this, &RemoveCardPopup::OnClickCancel);
}
