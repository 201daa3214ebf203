#pragma once
// The cook truck (template "Chapter_SnackTruck", on the page stack). So far: the leave control (StationPopup).

#include "game/stations/StationPopup.h"

#include "app/UIResourceKey.h"

#include "engine/Routine.h"

class CookPopup : public StationPopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_SnackTruck"};

    CookPopup() = default;
    CookPopup(const CookPopup& other) : StationPopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CookPopup>& b);

    // The set-up routine the opener starts right after the push: starts the showing.
    engine::Routine Setup();
};
