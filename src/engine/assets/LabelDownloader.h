#pragma once
// Downloadable labels (layout in docs/view-templates.md, "Downloadable labels"): a label's listing
// "<content location>/<label>/catalog.json" names its files with their sizes; a download fetches the
// files the cache folder lacks into "<cache>/<label>/files/", each through a staging file renamed into
// place once complete, and records what it holds in "<cache>/<label>/catalog.json".
//
// Transfers run on worker threads; their results come back through the main-thread queue, so every
// operation completes on the main thread, in a later frame.

#include "engine/Result.h"
#include "engine/assets/AsyncOperation.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class MainThreadQueue;

struct LabelListing {
    struct File {
        std::string Path; // relative, "/"-separated
        std::int64_t Size = 0;
        std::string Hash; // opaque version text; empty when the listing gives none
        bool operator==(const File&) const = default;
    };
    std::vector<File> Files;

    // Parses and checks a listing; `source` names it in messages.
    static Result<LabelListing> Parse(std::string_view json, std::string_view source);
    std::string ToJson() const;
};

class LabelDownloader {
public:
    struct Config {
        std::string ContentLocation; // base URL; empty: no downloadable content
        std::filesystem::path CacheFolder;
    };

    explicit LabelDownloader(MainThreadQueue& queue);
    // Cancels the running transfers and waits for their threads; their operations never complete.
    ~LabelDownloader();
    LabelDownloader(const LabelDownloader&) = delete;
    LabelDownloader& operator=(const LabelDownloader&) = delete;

    // Bytes of the label's files that the cache lacks (0 when it holds them all, or when there is no
    // content location). Fails when the listing cannot be fetched or read.
    AsyncOperation<std::int64_t> GetDownloadSize(const Config& config, std::string label);
    // Fetches the missing files; the result is the bytes fetched. While it runs, PercentComplete is 0 until
    // the label's listing is known (at once when a size query fetched it) and then 0.75 plus a quarter of
    // the fraction of bytes fetched. A failure keeps the files completed before it and no partial file.
    // A second call while one runs returns the running operation.
    AsyncOperation<std::int64_t> Download(const Config& config, std::string label);

    // `changed` runs on the main thread when a download has changed a label's cached files, before its
    // operation completes.
    void SetOnLabelChanged(std::function<void(const std::string& label)> changed);

    // Complete cached files of every label, relative path -> file, labels in name order.
    static std::vector<std::pair<std::string, std::filesystem::path>> CachedFiles(const std::filesystem::path& cache);
    // A label is a plain folder name: not empty, no "/", "\" or leading ".".
    static bool IsValidLabel(std::string_view label);

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace engine
