#pragma once
// Blocking HTTP(S) GETs through libcurl for the label downloads, run on their worker threads.
// Server certificates are verified; only http and https are followed; a stalled transfer fails.

#include "engine/Result.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine::detail {

// Once per process, from the main thread, before the first fetch.
void HttpGlobalInit();

// The body of a 200 answer, at most `maxBytes` long.
Result<std::string> HttpGetText(const std::string& url, const std::atomic<bool>& cancel, std::size_t maxBytes);

// Writes the body of a 200 answer to `file` (created or truncated); `onBytes` gets the running count.
// Returns the byte count. On failure the file may hold part of the body: the caller removes it.
Result<std::int64_t> HttpGetFile(const std::string& url, const std::filesystem::path& file,
                                 const std::atomic<bool>& cancel, const std::function<void(std::int64_t)>& onBytes);

// `path` with every segment percent-encoded ("a b/c" -> "a%20b/c").
std::string EscapeUrlPath(std::string_view path);

} // namespace engine::detail
