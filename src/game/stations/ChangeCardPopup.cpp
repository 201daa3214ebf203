/*
 * Binds a popup's single card slot to its template and registers the OK and cancel clicks under
 * their handler names.
 */
#include "game/stations/ChangeCardPopup.h"

#include "game/cards/CardSlot.h"

void ChangeCardPopup::DescribeBindings(engine::ViewBindings<ChangeCardPopup>& b) {
    b.Bind(&ChangeCardPopup::_skillCard, "Frame/Card");
}

void ChangeCardPopup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickOk", this, &ChangeCardPopup::OnClickOk);
    Handlers().Register("OnClickCancel", this, &ChangeCardPopup::OnClickCancel);
}
