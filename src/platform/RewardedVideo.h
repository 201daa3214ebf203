#pragma once
// Stand-in for the rewarded-video advert service's start-up: initialisation with an app key, after which the
// service reports itself ready. Scripts (Book()): "Init" (Fail or Cancel: the service stays unavailable).
// Main thread only.

#include "platform/Scripted.h"

#include <string>

namespace platform {

class RewardedVideo {
public:
    static ScriptBook& Book();
    static engine::Task<void> Init(std::string appKey);
    static bool IsAvailable();
    static void ResetForTest();
};

} // namespace platform
