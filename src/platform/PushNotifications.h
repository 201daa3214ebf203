#pragma once
// Stand-in for the push notification service: log levels, the privacy-consent switch, initialisation with an
// application id and the notification handlers, the in-focus display, and tags. Tags are kept in memory for
// the life of the process (the restart through "Clear" keeps them, as the real service keeps them between
// runs). Records its calls (Book()); tests deliver notifications with Receive and Open. Main thread only.

#include "platform/Scripted.h"

#include <functional>
#include <map>
#include <string>

namespace platform {

enum class PushLogLevel { None = 0, Fatal, Error, Warn, Info, Debug, Verbose };
enum class PushInFocusDisplay { None = 0, InAppAlert = 1, Notification = 2 };

class PushNotifications {
public:
    using Handler = std::function<void(const std::string& text)>;

    static ScriptBook& Book();
    static void SetLogLevel(PushLogLevel logLevel, PushLogLevel visualLevel);
    static void SetRequiresUserPrivacyConsent(bool required);
    // Starts and finishes the initialisation with the application id and the two handlers.
    static void Init(std::string appId, Handler opened, Handler received);
    static void SetInFocusDisplay(PushInFocusDisplay display);
    static void SendTag(std::string key, std::string value);

    static bool Initialized();
    static PushInFocusDisplay InFocusDisplay();
    static const std::map<std::string, std::string>& Tags();
    // A notification arriving, and the player opening one (the handlers run on the main thread).
    static void Receive(std::string text);
    static void Open(std::string text);
    static void ResetForTest();
};

} // namespace platform
