#pragma once
// The event stage (template "Chapter_Event", on the page stack). So far: the stage it shows and the leave
// control (StationLeave).

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "state/records/ChapterInfo.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

class StationLeave;

class EventPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_Event"};

    EventPopup() = default;
    EventPopup(const EventPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<EventPopup>& b);

    // The set-up routine the opener starts on the popup: takes the stage and starts a showing.
    engine::Routine Setup(Qorvel::UserStage stage);

    const Qorvel::UserStage& Stage() const { return _stage; }

    StationLeave* _leave = nullptr;

private:
    Qorvel::UserStage _stage;
};
