#pragma once
// The client's two folders: where it keeps what must survive restarts, and where it was installed.

#include <filesystem>

namespace engine {

class Paths {
public:
    // The folder for settings, downloaded tables and caches: $QORVEL_DATA_DIR when set, else
    // $XDG_DATA_HOME/qorvel (an absolute XDG_DATA_HOME only), else ~/.local/share/qorvel. Resolved on first
    // use and kept for the process; created when missing (a failure to create it is logged, the path is
    // still returned). Always absolute.
    static std::filesystem::path PersistentDataPath();

    // The folder of the running executable; created when missing like the persistent folder.
    static std::filesystem::path DataPath();

    // Replaces the persistent folder (tests point it at their temporary folder); an empty path drops the
    // replacement and resolves from the environment again on the next call.
    static void SetPersistentDataPath(const std::filesystem::path& path);
};

} // namespace engine
