/*
 * Sets up two separate messaging channels that share only a logger. The push service gets its
 * settings, two static log-only handlers and the device tags; the cloud-messaging coroutine
 * subscribes to a topic and then attaches the two callbacks at the end. The token callback writes
 * into ClientGlobalData, where other code reads it.
 */
#include "game/startup/platform/Push.h"

#include "app/BuildSetting.h"
#include "engine/Log.h"
#include "net/MessageDump.h"
#include "platform/CloudMessaging.h"
#include "platform/PushNotifications.h"
#include "state/ClientGlobalData.h"

namespace Platform {
namespace {

const engine::Logger PushLog{"push"};

} // namespace

void Push::Initialize() {
    platform::PushNotifications::SetLogLevel(platform::PushLogLevel::Verbose, platform::PushLogLevel::None);
    // Log level and consent switch go in ahead of Init, so the service starts with both in place.
    platform::PushNotifications::SetRequiresUserPrivacyConsent(requiresUserPrivacyConsent);
    platform::PushNotifications::Init(std::string(AppId), &HandleNotificationOpened, &HandleNotificationReceived);
    platform::PushNotifications::SetInFocusDisplay(platform::PushInFocusDisplay::Notification);
}

void Push::SetTagBuildVersion() {
    platform::PushNotifications::SendTag("build_ver", std::string(BuildSetting::buildVersion));
}

void Push::SetTagUserId(std::int64_t userId) {
    platform::PushNotifications::SendTag("user_id", std::to_string(userId));
}

void Push::HandleNotificationReceived(const std::string& notification) {
    PushLog.Info("[HandleNotificationReceived] " + notification);
}

void Push::HandleNotificationOpened(const std::string& result) {
    PushLog.Info("[HandleNotificationOpened] " + result);
}

engine::Task<void> SetupCloudMessaging() {
    try {
        co_await platform::CloudMessaging::SubscribeAsync("/topics/all");
    } catch (const std::exception& error) {
        // The exception ends here: a caller awaiting the task sees a normal finish, and only this
        // warning tells of the failure.
        PushLog.Warning(std::string("cloud-messaging subscription failed: ") + error.what());
        co_return;
    }
    platform::CloudMessaging::SetTokenReceived("FirebaseMessaging_TokenReceived",
                                               &ReceivePacketHandler::FirebaseMessaging_TokenReceived);
    platform::CloudMessaging::SetMessageReceived("FirebaseMessaging_MessageReceived",
                                                 &ReceivePacketHandler::FirebaseMessaging_MessageReceived);
}

} // namespace Platform

namespace ReceivePacketHandler {

void FirebaseMessaging_TokenReceived(const std::string& token) {
    // Registered as a log secret before it is stored, so no reader of FcmToken can get hold of it
    // earlier.
    Qorvel::AddLogSecret(token);
    // Without a client state the token is dropped; nothing here keeps it for later.
    if (ClientGlobalData* state = ClientGlobalData::Instance()) {
        state->FcmToken = token;
    }
}

void FirebaseMessaging_MessageReceived(const std::string& /*message*/) {}

} // namespace ReceivePacketHandler
