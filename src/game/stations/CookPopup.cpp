#include "game/stations/CookPopup.h"

#include "engine/ui/widgets/Button.h"

void CookPopup::DescribeBindings(engine::ViewBindings<CookPopup>& b) {
    b.Bind(&CookPopup::_btnLeave, "BtnLeave");
}

engine::Routine CookPopup::Setup() {
    BeginShowing();
    co_return;
}
