#pragma once
// Fetching the three documents of a build environment. Each fetch is a plain GET (no header of the client's
// own, the certificate verified) limited to 10 s of the engine's real time, awaited without blocking the frame.
// A failure ends the task with a VersionLoadError whose text is the HTTP client's error text, "\n" and the
// response body; a body that holds no document fails with "<Document> Null". Main thread only.

#include "engine/Task.h"
#include "net/ServerDocuments.h"

#include <stdexcept>
#include <string>

namespace engine {
class HttpClient;
}

class VersionLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VersionLoader {
public:
    static constexpr double TimeoutSeconds = 10;

    static engine::Task<VersionTimeInfo> GetVersionTime(std::string url);
    // Also fails when an entry's clientVersion is not decimal text: such a document could not be compared
    // with the build number later.
    static engine::Task<VersionData> GetVersion(std::string url);
    static engine::Task<MaintenanceInfo> GetMaintenance(std::string url);

    // The body of a GET of `url`, or a VersionLoadError; the transfer is dropped after TimeoutSeconds.
    static engine::Task<std::string> Fetch(std::string url);
};
