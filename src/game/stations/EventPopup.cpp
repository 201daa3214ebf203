#include "game/stations/EventPopup.h"

#include "engine/ui/widgets/Button.h"

void EventPopup::DescribeBindings(engine::ViewBindings<EventPopup>& b) {
    b.Bind(&EventPopup::_btnLeave, "BtnLeave");
}

engine::Routine EventPopup::Setup(Qorvel::UserStage stage) {
    BeginShowing();
    _stage = std::move(stage);
    co_return;
}
