#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the object goes.
// Making it or writing into it throws, so a test never goes on against a folder it does not have.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& relative) const { return _path / relative; }

    // Writes `text` as the file `relative`, creating its folders and replacing the file; returns its path.
    std::filesystem::path Write(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path _path;
};

// The whole content of `file`; "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);

// Every regular file under `folder`, as sorted paths relative to it; none when the folder is missing.
std::vector<std::string> FilesUnder(const std::filesystem::path& folder);

} // namespace testsupport
