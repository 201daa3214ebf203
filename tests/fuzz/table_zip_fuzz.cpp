// Master-data archives: whatever the bytes, unpacking writes only inside its folder, only ".json" files, and
// leaves no temporary file behind.

#include "net/TableUnpack.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // mkdtemp replaces the trailing XXXXXX inside this buffer, so the string must be mutable and
    // afterwards holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "qorvel-zipfuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        return 0;
    }
    const fs::path root = pattern;
    const fs::path destination = root / "BaseTable";
    // A sibling whose name starts with the destination's: an inside-the-folder test done by plain
    // string prefix would let an entry reach it.
    fs::create_directories(root / "BaseTableX");

    (void)TableUnpack::Unpack(std::string_view(reinterpret_cast<const char*>(data), size), destination);

    bool broken = false;
    std::error_code ec;
    // The walk starts at the root, not the destination, so files that landed beside it are seen
    // too.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory()) {
            continue;
        }
        const fs::path relative = fs::relative(it->path(), destination);
        const std::string name = it->path().filename().string();
        // A file at BaseTableX/a.json is "../BaseTableX/a.json" relative to the destination, so
        // its first element gives it away.
        if (relative.empty() || *relative.begin() == ".." || !TableUnpack::IsTableEntry(name) ||
            name.ends_with(".part")) {
            broken = true;
        }
    }
    // Removed before the abort, which would otherwise leave the folder on disk.
    fs::remove_all(root, ec);
    if (broken) {
        std::abort();
    }
    return 0;
}
