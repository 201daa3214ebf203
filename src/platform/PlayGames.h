#pragma once
// Stand-in for the Play Games service: a configuration, its debug log switch and becoming the platform's
// active social service. Records its calls (Book()). Main thread only.

#include "platform/Scripted.h"

namespace platform {

struct PlayGamesConfiguration {
    bool RequestServerAuthCode = false;
};

class PlayGames {
public:
    static ScriptBook& Book();
    static void InitializeInstance(PlayGamesConfiguration configuration);
    static void SetDebugLogEnabled(bool enabled);
    static void Activate();
    static bool IsActive();
    static bool DebugLogEnabled();
    static void ResetForTest();
};

} // namespace platform
