#pragma once
// The push notification service's set-up and tags, and the cloud-messaging set-up whose token the sign-in
// request carries. Main thread only.

#include "engine/Task.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class Push {
public:
    // The push notification service's application id (configuration).
    static constexpr std::string_view AppId = "5c1e0b7a-0f4d-4e51-9a63-2f7d8c4b1e90";
    static inline bool requiresUserPrivacyConsent = false;

    // Once per start, before the tags: log everything (no visual alerts), the consent switch, the handlers,
    // notifications in the foreground shown as system notifications.
    static void Initialize();
    // "build_ver" = the build version.
    static void SetTagBuildVersion();
    // "user_id" = the account id in decimal.
    static void SetTagUserId(std::int64_t userId);
    static void HandleNotificationReceived(const std::string& notification);
    static void HandleNotificationOpened(const std::string& result);
};

// Subscribes "/topics/all", then attaches FirebaseMessaging_TokenReceived and FirebaseMessaging_MessageReceived;
// a failed subscription ends it there, with neither attached. Running it again has the same effect.
engine::Task<void> SetupCloudMessaging();

} // namespace Platform

namespace ReceivePacketHandler {

// The cloud-messaging token replaces the client state's FcmToken (kept out of the log).
void FirebaseMessaging_TokenReceived(const std::string& token);
// Messages of the cloud-messaging service are not used.
void FirebaseMessaging_MessageReceived(const std::string& message);

} // namespace ReceivePacketHandler
