#pragma once
// The master-data download: at every start the table documents are fetched as one ZIP archive from the
// active version entry's master-data location and unpacked into the table folder (Table::TABLE_PATH), from
// which the table loader reads them. A "Local" build copies them from the source tree's design folder instead.
// Files of the folder that the archive lacks stay. Main thread only.

#include "app/BuildSetting.h"
#include "engine/Task.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class TablePatcher {
public:
    using Progress = std::function<void(float)>;

    // The archive's file name under ServerDefine::TableUrl.
    std::string FileName = "table_data.zip";

    // Ends when the table files are in place; otherwise faults with the reason: "Can not find source path : "
    // and the path ("Local" without the design folder), "Can not download File: " and FileName (no bytes), or
    // the archive's or an entry's error. The progress callback is accepted and not called.
    engine::Task<void> DownloadTable(Progress progress = {},
                                     std::string buildVersion = std::string(BuildSetting::buildVersion));

    // A GET of `url` with the body kept in memory, no time-out of the client's own; nothing (logged) when the
    // transfer fails or the status is an error.
    static engine::Task<std::optional<std::string>> Download(std::string url);

    // The design folder of a "Local" build: "design/ExcelJson" under the working folder, else under the
    // nearest folder above the executable that has one (as the client finds its assets); the working
    // folder's path when none has it. SetLocalSource replaces it (tests); an empty path goes back.
    static std::filesystem::path LocalSourcePath();
    static void SetLocalSource(std::filesystem::path folder);
};
