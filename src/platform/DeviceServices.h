#pragma once
// Stand-ins for the phone's device services that the client asks about the device: network reachability,
// quitting the application, the clipboard, the model name and opening web pages. A backend (or a test) may
// replace what they answer; by default the network is reachable and quitting stops the current engine's frame
// loop. Main thread only.

#include "platform/Scripted.h"

#include <functional>
#include <string>

namespace platform {

// The engine's platform numbers.
enum class RuntimePlatform { IPhonePlayer = 8, Android = 11 };
enum class SystemLanguage { Korean = 0, English = 1, Japanese = 2, Other = 3 };

struct PermissionCallbacks {
    std::function<void(const std::string&)> PermissionGranted;
    std::function<void(const std::string&)> PermissionDenied;
    std::function<void(const std::string&)> PermissionDeniedAndDontAskAgain;
};

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class DeviceServices {
public:
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Quits the application: the quit handler when one is set, else Engine::Quit on the current engine.
    static void Quit();
    // Replaces what Quit does (null restores the engine's quit).
    static void SetQuitHandler(std::function<void()> handler);

    // The device's unique identifier: made once (32 hex digits) and kept in the file "device_id" of the
    // persistent folder, so every later run reports the same one. A file that cannot be written leaves the id
    // for this run only, with an error logged.
    static std::string DeviceUniqueIdentifier();
    // The running platform: Android (11) unless set.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage language);
    // The SIM operator code (digits, MCC first); empty without a SIM. Unset: empty.
    static std::string SimOperator();
    static void SetSimOperator(std::string code);

    // The storage permission. Book() script "RequestUserPermission": Succeed grants, Cancel denies, Fail
    // denies and asks never again; its callback runs on the main thread after the script's delay.
    static constexpr std::string_view ExternalStorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
    static bool HasUserAuthorizedPermission(std::string_view permission);
    static void RequestUserPermission(std::string permission, PermissionCallbacks callbacks);
    static void SetPermissionGranted(std::string permission, bool granted);

    // The store page of a URL and the application's system settings page (recorded: "OpenURL", "OpenSettings").
    static void OpenURL(std::string url);
    static void OpenApplicationSettings();

    // The device clipboard: the last text copied (recorded: "SetClipboard"). Empty until something is copied.
    static void SetClipboardText(std::string text);
    static std::string ClipboardText();
    // The device's model name ("Local Device" unless set).
    static std::string DeviceModel();
    static void SetDeviceModel(std::string model);

    static ScriptBook& Book();
    // Back to the defaults above (the stored device id stays on disk), with no scripts or records.
    static void ResetForTest();
};

} // namespace platform
