#pragma once
// Unpacking the master-data archive: the ".json" entries (any letter case) of a ZIP archive held in memory,
// written under a destination folder. An entry whose name is absolute or climbs out of the folder is skipped;
// every other one is written to a temporary file beside its target and renamed over it only once it is
// complete and its checksum matched, so a broken entry never leaves a half-written table behind.

#include "engine/Result.h"

#include <filesystem>
#include <string_view>

namespace TableUnpack {

// Whether `name` (an archive entry's name) ends in ".json", letter case ignored.
bool IsTableEntry(std::string_view name);

// The path the entry lands on under `destination` (an absolute, normalised folder), or nothing when the name is
// absolute, empty or does not stay inside the folder (whole path components compared).
std::filesystem::path ContainedTarget(const std::filesystem::path& destination, std::string_view name);

// Unpacks every table entry of the archive, in archive order, into `destination` (created when missing).
// Files of the folder that the archive lacks stay. Fails on an archive that cannot be opened and on the first
// entry that cannot be read or written; entries written before it stay.
engine::Result<void> Unpack(std::string_view archive, const std::filesystem::path& destination);

// Copies every "*.json" file of the top level of `source` into `destination` under the same name, replacing.
engine::Result<void> CopyTables(const std::filesystem::path& source, const std::filesystem::path& destination);

} // namespace TableUnpack
