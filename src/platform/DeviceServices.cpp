/*
 * Answers the client's questions about the device from values held in memory, which setters can
 * replace. Requests that would leave the application, such as opening a page, are only written to
 * the script book. The permission request also takes a scripted outcome and delivers it later
 * through callbacks. The device id is the one value kept on disk: it is read or made on first use,
 * then served from memory.
 */
#include "platform/DeviceServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <fmt/format.h>

#include <fstream>
#include <random>
#include <set>

namespace platform {
namespace {

NetworkReachability s_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
std::function<void()> s_quitHandler;

struct DeviceState {
    ScriptBook Book;
    std::string DeviceId;
    RuntimePlatform Platform = RuntimePlatform::Android;
    SystemLanguage Language = SystemLanguage::Korean;
    std::string SimOperator;
    std::string Clipboard;
    std::string Model = "Local Device";
    // The transparent comparison std::less<> lets HasUserAuthorizedPermission look up a
    // string_view without building a string.
    std::set<std::string, std::less<>> Granted;
};

DeviceState& D() {
    static DeviceState state;
    return state;
}

// Accepts exactly what the generator below writes: 32 lowercase hex digits. An uppercase digit, a
// shorter line or a trailing carriage return makes the stored text invalid, and a new id is then
// made.
bool IsDeviceId(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

NetworkReachability DeviceServices::InternetReachability() {
    return s_reachability;
}

void DeviceServices::SetInternetReachability(NetworkReachability reachability) {
    s_reachability = reachability;
}

void DeviceServices::Quit() {
    engine::Log::Info("Application Quit");
    // A handler replaces the engine's quit entirely, so it must stop the frame loop itself if that
    // is wanted. With neither handler nor engine, only the log line remains.
    if (s_quitHandler) {
        s_quitHandler();
        return;
    }
    if (engine::Engine* current = engine::Engine::CurrentOrNull()) {
        current->Quit();
    }
}

void DeviceServices::SetQuitHandler(std::function<void()> handler) {
    s_quitHandler = std::move(handler);
}

std::string DeviceServices::DeviceUniqueIdentifier() {
    DeviceState& d = D();
    if (!d.DeviceId.empty()) {
        return d.DeviceId;
    }
    std::filesystem::path file = engine::Paths::PersistentDataPath() / "device_id";
    {
        // The inner scope closes the input before the file is replaced further down; some systems
        // refuse to rename over an open file.
        std::ifstream in(file);
        std::string stored;
        if (in && std::getline(in, stored) && IsDeviceId(stored)) {
            d.DeviceId = stored;
            return d.DeviceId;
        }
    }
    std::random_device device;
    // Two 32-bit draws form the 64-bit seed, one in the upper half and one XORed into the lower.
    std::mt19937_64 generator{(static_cast<std::uint64_t>(device()) << 32) ^ device()};
    // The zero padding keeps the length at 32: a draw of 0xabc is written as 0000000000000abc.
    // Without it, a small draw would give a shorter id that IsDeviceId rejects on the next run.
    d.DeviceId = fmt::format("{:016x}{:016x}", generator(), generator());
    // The id goes to a side file that is then renamed, so an interrupted write does not leave a
    // partial "device_id" behind.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::error_code error;
    {
        // The stream must be closed, and so flushed, before the rename; the end of this block does
        // that.
        std::ofstream out(temporary, std::ios::trunc);
        out << d.DeviceId << "\n";
        if (!out) {
            engine::Log::Error("[Device] could not store the device id; it holds for this run only");
            return d.DeviceId;
        }
    }
    // The error_code form reports failure without throwing, so the id in memory is still returned.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        engine::Log::Error("[Device] could not store the device id: " + error.message());
    }
    return d.DeviceId;
}

RuntimePlatform DeviceServices::Platform() {
    return D().Platform;
}

void DeviceServices::SetPlatform(RuntimePlatform platform) {
    D().Platform = platform;
}

SystemLanguage DeviceServices::Language() {
    return D().Language;
}

void DeviceServices::SetLanguage(SystemLanguage language) {
    D().Language = language;
}

std::string DeviceServices::SimOperator() {
    return D().SimOperator;
}

void DeviceServices::SetSimOperator(std::string code) {
    D().SimOperator = std::move(code);
}

bool DeviceServices::HasUserAuthorizedPermission(std::string_view permission) {
    return D().Granted.contains(permission);
}

void DeviceServices::RequestUserPermission(std::string permission, PermissionCallbacks callbacks) {
    Book().Record("RequestUserPermission", {permission});
    // The script is taken at the call, but its outcome is applied only on delivery. Until then
    // HasUserAuthorizedPermission gives its earlier answer.
    Script script = Book().Take("RequestUserPermission");
    Deliver(script.Delay, [script, permission, callbacks = std::move(callbacks)] {
        if (script.Result == Outcome::Succeed) {
            // Granted is updated before the callback, so a callback that checks the permission
            // already sees it. The two denial branches leave the set alone, so an earlier grant
            // survives them.
            D().Granted.insert(permission);
            if (callbacks.PermissionGranted) {
                callbacks.PermissionGranted(permission);
            }
        } else if (script.Result == Outcome::Cancel) {
            if (callbacks.PermissionDenied) {
                callbacks.PermissionDenied(permission);
            }
        } else if (callbacks.PermissionDeniedAndDontAskAgain) {
            callbacks.PermissionDeniedAndDontAskAgain(permission);
        }
    });
}

// Changes the grant directly, with no record and no callback.
void DeviceServices::SetPermissionGranted(std::string permission, bool granted) {
    if (granted) {
        D().Granted.insert(std::move(permission));
    } else {
        D().Granted.erase(permission);
    }
}

void DeviceServices::OpenURL(std::string url) {
    Book().Record("OpenURL", {std::move(url)});
}

void DeviceServices::OpenApplicationSettings() {
    Book().Record("OpenSettings");
}

void DeviceServices::SetClipboardText(std::string text) {
    // Recorded first, because the next line moves the text away.
    Book().Record("SetClipboard", {text});
    D().Clipboard = std::move(text);
}

std::string DeviceServices::ClipboardText() {
    return D().Clipboard;
}

std::string DeviceServices::DeviceModel() {
    return D().Model;
}

void DeviceServices::SetDeviceModel(std::string model) {
    D().Model = std::move(model);
}

ScriptBook& DeviceServices::Book() {
    return D().Book;
}

void DeviceServices::ResetForTest() {
    // Also empties the cached device id, so the next request for it reads the file again.
    D() = DeviceState{};
}

} // namespace platform
