#pragma once
// Stand-ins for the install attribution service (started with an app token, an environment and a log level;
// events with a name and callback parameters) and the platform's analytics (custom events by name). Both
// record what they were given (Book()). Main thread only.

#include "platform/Scripted.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel { Verbose = 1, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    std::string AppToken;
    AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
    // The suppress level is only honoured when AllowSuppressLogLevel is set.
    AttributionLogLevel LogLevel = AttributionLogLevel::Info;
    bool AllowSuppressLogLevel = false;
};

struct AttributionEvent {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> CallbackParameters;
};

class Attribution {
public:
    static ScriptBook& Book();
    static void Start(AttributionConfig config);
    static bool Started();
    static const AttributionConfig& Config();
    static void TrackEvent(AttributionEvent event);
    static const std::vector<AttributionEvent>& Events();
    static void ResetForTest();
};

class Analytics {
public:
    static ScriptBook& Book();
    static void CustomEvent(std::string name);
    static void ResetForTest();
};

} // namespace platform
