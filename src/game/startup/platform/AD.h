#pragma once
// The rewarded-video service of the game. So far only the load that the game start asks for: at most one load
// request per 10 s of the server clock. Main thread only.

#include "engine/record/DateTime.h"

class AD {
public:
    static constexpr double LoadIntervalSeconds = 10;

    // Asks for a rewarded video unless one was asked for in the last 10 s.
    static void Load();
    static void RequestRewardVideo();

    // When the last load was asked for; the smallest date before the first.
    static engine::DateTime LastLoadTime() { return _adLoadTime; }

private:
    static inline engine::DateTime _adLoadTime = engine::DateTime::MinValue();
};
