#include "game/stations/EventPopup.h"

#include "game/stations/StationLeave.h"

void EventPopup::DescribeBindings(engine::ViewBindings<EventPopup>& b) {
    b.Bind(&EventPopup::_leave, "");
}

engine::Routine EventPopup::Setup(Qorvel::UserStage stage) {
    if (_leave) {
        _leave->BeginShowing();
    }
    _stage = std::move(stage);
    co_return;
}
