/*
 * Works out where the program keeps persistent data and where its own files lie, and makes sure
 * those folders exist. Each path is resolved on first use and cached in PathsState under its
 * mutex. Logging and folder creation happen after the lock is released, on a local copy of the
 * path, so a subscriber can call back in without deadlock.
 */
#include "engine/Paths.h"

#include "engine/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

inline const Logger PathsLog{"paths"};

struct PathsState {
    std::mutex Mutex;
    std::optional<std::filesystem::path> Persistent; // resolved or replaced; empty until first use
    std::optional<std::filesystem::path> Data;
};

PathsState& State() {
    static PathsState state;
    return state;
}

// An unset variable and one set to nothing both read as empty, so callers need one test.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::filesystem::path HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to report, hence the fixed size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        // The entry's strings point into buffer, so the path must be built before this function
        // returns.
        return found->pw_dir;
    }
    return {};
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // If the path cannot be made absolute it is returned as given. Normalising is purely textual:
    // "/a/../b" becomes "/b" without looking at the disk.
    return error ? path : absolute.lexically_normal();
}

// Resolution may leave a note to log once the lock is released (a log subscriber may ask for a path).
std::filesystem::path ResolvePersistent(std::string& note) {
    // Order of preference: the program's own variable used as it stands, then the XDG folder, then
    // the home folder, then a temporary one. Only the last leaves a note.
    std::string own = Environment("QORVEL_DATA_DIR");
    if (!own.empty()) {
        return Absolute(own);
    }
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory convention says.
    std::filesystem::path xdg = Environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) {
        return (xdg / "qorvel").lexically_normal();
    }
    std::filesystem::path home = HomeFolder();
    if (!home.empty()) {
        return Absolute(home / ".local" / "share" / "qorvel");
    }
    std::error_code error;
    std::filesystem::path fallback = std::filesystem::temp_directory_path(error);
    fallback = (error ? std::filesystem::path("/tmp") : fallback) / "qorvel";
    note = fmt::format("No home folder known; keeping persistent data in {}", fallback.string());
    return fallback;
}

std::filesystem::path ResolveData(std::string& note) {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && executable.has_parent_path()) {
        // An executable at /opt/app/tool gives /opt/app, whatever the working directory is.
        return executable.parent_path();
    }
    std::filesystem::path current = std::filesystem::current_path(error);
    note = fmt::format("Cannot locate the executable; using {} as the data folder", current.string());
    return current;
}

void EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories reports no error for a folder that already exists. A failure is logged
    // and not thrown, so callers still receive the path.
    if (error || !std::filesystem::is_directory(folder)) {
        PathsLog.Error(fmt::format("Cannot create folder {}: {}", folder.string(),
                                   error ? error.message() : std::string("a file is in the way")));
    }
}

} // namespace

std::filesystem::path Paths::PersistentDataPath() {
    PathsState& state = State();
    std::filesystem::path folder;
    std::string note;
    {
        std::lock_guard lock(state.Mutex);
        if (!state.Persistent) {
            state.Persistent = ResolvePersistent(note);
        }
        folder = *state.Persistent;
    }
    // The note is filled only by the call that resolves the path, so later calls using the cached
    // value do not log it again.
    if (!note.empty()) {
        PathsLog.Error(note);
    }
    // Checked on every call so a folder removed while running (a cleared cache) comes back.
    EnsureFolder(folder);
    return folder;
}

std::filesystem::path Paths::DataPath() {
    PathsState& state = State();
    std::filesystem::path folder;
    std::string note;
    {
        std::lock_guard lock(state.Mutex);
        // Kept for the life of the process, so a later change of working directory does not move
        // it.
        if (!state.Data) {
            state.Data = ResolveData(note);
        }
        folder = *state.Data;
    }
    if (!note.empty()) {
        PathsLog.Error(note);
    }
    EnsureFolder(folder);
    return folder;
}

void Paths::SetPersistentDataPath(const std::filesystem::path& path) {
    PathsState& state = State();
    std::lock_guard lock(state.Mutex);
    if (path.empty()) {
        // An empty path drops the cached value, and the next PersistentDataPath call reads the
        // environment again.
        state.Persistent.reset();
    } else {
        // Made absolute now, so a relative path is tied to the working directory at this moment.
        // The folder itself is created on the next PersistentDataPath call.
        state.Persistent = Absolute(path);
    }
}

} // namespace engine
