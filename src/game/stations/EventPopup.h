#pragma once
// The event stage (template "Chapter_Event", on the page stack). So far: the stage it shows and the leave
// control (StationPopup).

#include "game/stations/StationPopup.h"

#include "app/UIResourceKey.h"
#include "state/records/ChapterInfo.h"

#include "engine/Routine.h"

class EventPopup : public StationPopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_Event"};

    EventPopup() = default;
    EventPopup(const EventPopup& other) : StationPopup(other) {}
    static void DescribeBindings(engine::ViewBindings<EventPopup>& b);

    // The set-up routine the opener starts on the popup: takes the stage and starts the showing.
    engine::Routine Setup(Qorvel::UserStage stage);

    const Qorvel::UserStage& Stage() const { return _stage; }

private:
    Qorvel::UserStage _stage;
};
