/*
 * Answers the two scripted operations of the activity, each the same way: the call is recorded,
 * then its next script is taken from the shared Book(), and anything but Succeed, Cancel included,
 * becomes a thrown PlatformError.
 */
#include "platform/HostActivity.h"

#include "platform/DeviceServices.h"

namespace platform {

std::string HostActivity::CallSystemService(std::string_view service, std::string_view method) const {
    Book().Record("CallSystemService", {std::string(service), std::string(method)});
    // Checked after recording but before Take, so a wrong name shows in the call record and uses
    // up no script.
    if (service != "phone" || method != "getSimOperator") {
        throw PlatformError(DefaultErrorCode, "no such system service call");
    }
    Script script = Book().Take("CallSystemService");
    if (script.Result != Outcome::Succeed) {
        throw PlatformError(script.ErrorCode, script.Text.empty() ? "telephony service failed" : script.Text);
    }
    // The script decides only whether the call fails; the code itself comes from DeviceServices.
    return DeviceServices::SimOperator();
}

const HostActivity& HostActivity::CurrentActivity() {
    Book().Record("currentActivity");
    Script script = Book().Take("currentActivity");
    if (script.Result != Outcome::Succeed) {
        throw PlatformError(script.ErrorCode, script.Text.empty() ? "no host activity" : script.Text);
    }
    static const HostActivity activity;
    return activity;
}

ScriptBook& HostActivity::Book() {
    static ScriptBook book;
    return book;
}

} // namespace platform
