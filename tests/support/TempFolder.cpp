/*
 * Gives tests a scratch folder on disk and ways to read back what was put there. The constructor
 * makes the folder under a unique name, Write fills it and the destructor removes it, while the
 * two free functions take any path.
 */
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvel-test-XXXXXX").string();
    // mkdtemp replaces the six X inside the string itself, so the real folder name can be taken
    // from pattern only after this call.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    _path = pattern;
}

TempFolder::~TempFolder() {
    // Given an error code, remove_all does not throw on a file system error; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path TempFolder::Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = _path / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A failed open shows here too, since it leaves the stream in a failed state.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FilesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace testsupport
