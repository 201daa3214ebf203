/*
 * Works out how many bytes of a label are missing and fetches them, with one worker thread per
 * transfer. The main thread copies what the worker needs into a closure; the worker does the
 * network and disk work and returns a Finish closure, which the main-thread queue later runs to
 * update the shared maps and complete the operation. A size query leaves the listing it fetched in
 * Listings, where a later Download of the label picks it up. A file counts as cached only when the
 * cache's own listing has the same entry and the size on disk agrees.
 */
#include "engine/assets/LabelDownloader.h"

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/assets/HttpFetch.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

namespace engine {
namespace fs = std::filesystem;
namespace {

inline const Logger AssetLog{"assets"};

// 16u << 20 is 16777216 bytes; both operations pass it to HttpGetText as the longest listing they
// accept.
constexpr std::size_t kMaxListingBytes = 16u << 20;
// Share of a download's completion fraction that stands for knowing the label's listing.
constexpr float kPreparedShare = 0.75f;
constexpr const char* kListingName = "catalog.json";

// Written by a download's worker and read by the operation's percent callback at any moment, hence
// the atomics. It is held by shared_ptr because either side may outlive the other.
struct Progress {
    std::atomic<bool> Prepared{false};
    // Done and Total count only the files the cache lacked, so a retry starts again from 0 with a
    // smaller total.
    std::atomic<std::int64_t> Done{0};
    std::atomic<std::int64_t> Total{0};
};

// Checks a listed path before it is joined to a cache folder or a URL. Empty, "." and ".."
// segments are refused, so "a//b" and "a/../b" fail while "a/b.png" passes.
bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The "<=" matters for a trailing slash: in "a/" the slash at 1 moves start to 2, the size of
    // the path, and one more round finds the empty last segment.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

fs::path FilesFolder(const fs::path& cache, const std::string& label) {
    return cache / label / "files";
}
fs::path ListingFile(const fs::path& cache, const std::string& label) {
    return cache / label / kListingName;
}

// Trailing slashes of the base are dropped, so "base" and "base//" give the same URL. The label is
// encoded here, while cache folders use it as it stands.
std::string ListingUrl(const std::string& base, const std::string& label) {
    std::string url = base;
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url + "/" + detail::EscapeUrlPath(label) + "/" + kListingName;
}

std::string FileUrl(const std::string& base, const std::string& label, const std::string& path) {
    std::string url = base;
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url + "/" + detail::EscapeUrlPath(label) + "/" + detail::EscapeUrlPath(path);
}

// What the cache says it holds for `label`; empty when it holds nothing readable.
LabelListing ReadLocalListing(const fs::path& cache, const std::string& label) {
    const fs::path file = ListingFile(cache, label);
    std::error_code ec;
    // A label that was never downloaded has no listing. That is an ordinary case, so it is not
    // logged, unlike a listing that cannot be parsed.
    if (!fs::exists(file, ec)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto listing = LabelListing::Parse(text.str(), file.string());
    // An unreadable listing counts as an empty one: every file then looks missing and is fetched
    // again, and the next listing written replaces it.
    if (!listing) {
        AssetLog.Warning(fmt::format("cached listing ignored: {}", listing.ErrorText()));
        return {};
    }
    return std::move(listing).Value();
}

// True when the cache holds `file` complete, as the listing describes it.
bool IsCached(const fs::path& cache, const std::string& label, const LabelListing& local,
              const LabelListing::File& file) {
    // The comparison covers path, size and hash, so a file whose hash changed in the remote
    // listing counts as missing even when its size is the same.
    if (std::find(local.Files.begin(), local.Files.end(), file) == local.Files.end()) {
        return false;
    }
    std::error_code ec;
    // With ec given, a missing file is an error code rather than an exception, and counts as not
    // cached.
    const auto size = fs::file_size(FilesFolder(cache, label) / file.Path, ec);
    return !ec && static_cast<std::int64_t>(size) == file.Size;
}

// Writes beside the target and renames over it, so a failed write leaves the old listing in place
// and a reader does not meet a half-written one.
Result<void> WriteListing(const fs::path& cache, const std::string& label, const LabelListing& listing) {
    const fs::path file = ListingFile(cache, label);
    const fs::path temporary = file.string() + ".tmp";
    std::error_code ec;
    // A failure here is not tested, because opening the file in the missing folder then fails and
    // is reported below.
    fs::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << listing.ToJson();
        // Pushes buffered text out, so that an error such as a full disk shows in the stream state
        // before it is tested.
        out.flush();
        if (!out) {
            fs::remove(temporary, ec);
            return MakeError(fmt::format("{}: cannot be written", temporary.string()));
        }
    }
    // The stream was closed by the end of its block; some platforms refuse to rename an open file.
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return MakeError(fmt::format("{}: cannot be written", file.string()));
    }
    return {};
}

} // namespace

// ---- listing -------------------------------------------------------------------------------

Result<LabelListing> LabelListing::Parse(std::string_view text, std::string_view source) {
    // The last argument turns exceptions off: bad text yields a discarded value, which becomes an
    // ordinary error for the caller.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return MakeError(fmt::format("{}: not a JSON object", source));
    }
    auto files = json.find("files");
    if (files == json.end() || !files->is_array()) {
        return MakeError(fmt::format("{}: needs \"files\", an array", source));
    }
    LabelListing listing;
    std::set<std::string> seen;
    for (size_t i = 0; i < files->size(); ++i) {
        const auto& item = (*files)[i];
        const auto path = item.is_object() ? item.find("path") : item.end();
        const auto size = item.is_object() ? item.find("size") : item.end();
        // An unsigned number beyond the signed 64-bit range turns negative in get, so
        // 18446744073709551615 reads as -1 and is refused too. A size such as 1.5 is no integer
        // and fails as well.
        if (!item.is_object() || path == item.end() || !path->is_string() || size == item.end() ||
            !size->is_number_integer() || size->get<std::int64_t>() < 0) {
            return MakeError(
                fmt::format("{}: files[{}] needs \"path\" (text) and \"size\" (bytes, 0 or more)", source, i));
        }
        File file;
        file.Path = path->get<std::string>();
        file.Size = size->get<std::int64_t>();
        if (!IsSafeRelativePath(file.Path)) {
            return MakeError(
                fmt::format("{}: files[{}]: \"{}\" is not a relative path inside the label", source, i, file.Path));
        }
        // A path listed twice would have its size counted twice and be fetched twice into the same
        // target.
        if (!seen.insert(file.Path).second) {
            return MakeError(fmt::format("{}: \"{}\" is listed twice", source, file.Path));
        }
        if (auto hash = item.find("hash"); hash != item.end()) {
            if (!hash->is_string()) {
                return MakeError(fmt::format("{}: files[{}]: \"hash\" must be text", source, i));
            }
            file.Hash = hash->get<std::string>();
        }
        listing.Files.push_back(std::move(file));
    }
    return listing;
}

// Writes the form that Parse reads and leaves out an empty hash, so entries come back equal after
// a round trip. IsCached depends on that equality.
std::string LabelListing::ToJson() const {
    nlohmann::json files = nlohmann::json::array();
    for (const File& file : Files) {
        nlohmann::json item = {{"path", file.Path}, {"size", file.Size}};
        if (!file.Hash.empty()) {
            item["hash"] = file.Hash;
        }
        files.push_back(std::move(item));
    }
    return nlohmann::json{{"files", std::move(files)}}.dump(2);
}

// ---- downloader ----------------------------------------------------------------------------

struct LabelDownloader::Impl : std::enable_shared_from_this<Impl> {
    using Op = AsyncOperation<std::int64_t>;
    using Finish = std::function<void(Impl&, const Op&)>;

    // Not owned. Workers use it until they end, so it must outlive this downloader, whose
    // destructor joins them.
    MainThreadQueue* Queue = nullptr;
    // One flag for all transfers, set only by the destructor; a single download cannot be
    // cancelled through it.
    std::shared_ptr<std::atomic<bool>> Cancel = std::make_shared<std::atomic<bool>>(false);
    std::mutex Mutex; // guards Threads
    // A thread stays here from Start until its completion step, or the destructor, joins it.
    std::map<int, std::thread> Threads;
    // Main thread only.
    int NextId = 1;
    // Operations whose completion step has not run yet, by the id from Start. The worker carries
    // only the id, so the operation stays on the main thread.
    std::map<int, Op> Pending;
    // Label to the id of its running download. While the download runs, that id is also in
    // Pending, from where Download returns the operation to a second caller.
    std::map<std::string, int> ActiveDownloads;
    // The last listing a size query fetched for each label. Download reads it but does not store
    // the ones it fetches itself.
    std::map<std::string, LabelListing> Listings;
    std::function<void(const std::string&)> Changed;

    // Runs `work` on a new thread; what it returns runs on the main thread and completes `op`.
    int Start(const Op& op, std::function<Finish(const std::atomic<bool>&)> work) {
        const int id = NextId++;
        Pending[id] = op;
        // A completion step still queued when the downloader is destroyed finds this pointer
        // expired and drops its result.
        std::weak_ptr<Impl> weak = weak_from_this();
        std::shared_ptr<std::atomic<bool>> cancel = Cancel;
        MainThreadQueue* queue = Queue;
        std::lock_guard lock(Mutex);
        Threads[id] = std::thread([id, weak, cancel, queue, work = std::move(work)]() mutable {
            Finish finish = work(*cancel);
            // Frees what the work captured, such as a whole listing, on the worker before the
            // completion is queued.
            work = nullptr;
            queue->Enqueue([id, weak, finish = std::move(finish)] {
                std::shared_ptr<Impl> impl = weak.lock();
                if (!impl) {
                    return;
                }
                // The worker has nothing left to do after Enqueue, so this join does not hold up
                // the frame for a transfer.
                impl->Join(id);
                auto it = impl->Pending.find(id);
                if (it == impl->Pending.end()) {
                    return;
                }
                // Copied and erased before finish runs, since finish calls handlers that may start
                // other operations and change Pending.
                Op op = it->second;
                impl->Pending.erase(it);
                finish(*impl, op);
            });
        });
        return id;
    }

    void Join(int id) {
        std::thread thread;
        {
            std::lock_guard lock(Mutex);
            auto it = Threads.find(id);
            if (it == Threads.end()) {
                return;
            }
            // Moved out under the lock and joined after it is released, so the lock is not held
            // during the wait.
            thread = std::move(it->second);
            Threads.erase(it);
        }
        if (thread.joinable()) {
            thread.join();
        }
    }

    // Completes `op` in the next frame, not inside the call that made it.
    void Later(const Op& op, std::function<void(const Op&)> complete) {
        // For answers known at once: the caller receives the operation before it completes. The
        // closure holds the operation itself and needs no entry in Pending.
        Queue->Enqueue([op, complete = std::move(complete)] { complete(op); });
    }
};

LabelDownloader::LabelDownloader(MainThreadQueue& queue) : _impl(std::make_shared<Impl>()) {
    _impl->Queue = &queue;
    // HttpGlobalInit is to be called once per process from the main thread, so creating a
    // downloader comes under the same rule.
    detail::HttpGlobalInit();
}

LabelDownloader::~LabelDownloader() {
    // Set before the joins, which would otherwise wait for running transfers to end on their own.
    _impl->Cancel->store(true);
    std::map<int, std::thread> threads;
    {
        std::lock_guard lock(_impl->Mutex);
        threads.swap(_impl->Threads);
    }
    for (auto& [id, thread] : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void LabelDownloader::SetOnLabelChanged(std::function<void(const std::string&)> changed) {
    _impl->Changed = std::move(changed);
}

// The leading dot rule also keeps out "." and ".." and the ".staging" folder that Download makes
// beside the label folders.
bool LabelDownloader::IsValidLabel(std::string_view label) {
    return !label.empty() && label.front() != '.' && label.find('/') == std::string_view::npos &&
           label.find('\\') == std::string_view::npos && label.find('\0') == std::string_view::npos;
}

AsyncOperation<std::int64_t> LabelDownloader::GetDownloadSize(const Config& config, std::string label) {
    auto op = AsyncOperation<std::int64_t>::Start();
    if (!IsValidLabel(label)) {
        std::string error = fmt::format("download size: '{}' is not a label name", label);
        AssetLog.Error(error);
        _impl->Later(op, [error](const auto& o) { o.Fail(error); });
        return op;
    }
    if (config.ContentLocation.empty()) {
        _impl->Later(op, [](const auto& o) { o.Succeed(0); });
        return op;
    }
    const std::string url = ListingUrl(config.ContentLocation, label);
    const fs::path cache = config.CacheFolder;
    // The worker gets copies of the settings and touches no map of Impl; those belong to the main
    // thread.
    _impl->Start(op, [url, cache, label](const std::atomic<bool>& cancel) -> Impl::Finish {
        auto fail = [label](std::string error) -> Impl::Finish {
            return [label, error](Impl&, const Impl::Op& o) {
                std::string message = fmt::format("download size of label '{}': {}", label, error);
                AssetLog.Error(message);
                o.Fail(std::move(message));
            };
        };
        auto text = detail::HttpGetText(url, cancel, kMaxListingBytes);
        if (!text) {
            return fail(text.ErrorText());
        }
        auto listing = LabelListing::Parse(text.Value(), url);
        if (!listing) {
            return fail(listing.ErrorText());
        }
        const LabelListing local = ReadLocalListing(cache, label);
        std::int64_t missing = 0;
        // With files of 300, 200 and 100 bytes of which only the second is cached, the result is
        // 400.
        for (const auto& file : listing.Value().Files) {
            if (!IsCached(cache, label, local, file)) {
                missing += file.Size;
            }
        }
        return [label, missing, remote = std::move(listing).Value()](Impl& impl, const Impl::Op& o) {
            // Stored before Succeed, so a handler that calls Download at once already finds the
            // listing.
            impl.Listings[label] = remote;
            o.Succeed(missing);
        };
    });
    return op;
}

AsyncOperation<std::int64_t> LabelDownloader::Download(const Config& config, std::string label) {
    // Two downloads of one label would share a staging folder, and the first to end would delete
    // the other's parts.
    if (auto running = _impl->ActiveDownloads.find(label); running != _impl->ActiveDownloads.end()) {
        return _impl->Pending[running->second];
    }
    auto op = AsyncOperation<std::int64_t>::Start();
    auto progress = std::make_shared<Progress>();
    // With 350 of 400 missing bytes done this gives 0.75 + 0.25 * 0.875 = 0.96875. A Total of 0,
    // either not yet computed or nothing missing, gives 0.75.
    op.SetLivePercent([progress] {
        if (!progress->Prepared.load()) {
            return 0.0f;
        }
        const std::int64_t total = progress->Total.load();
        const float fraction = total > 0 ? static_cast<float>(static_cast<double>(progress->Done.load()) / total) : 0;
        return kPreparedShare + (1 - kPreparedShare) * fraction;
    });
    if (!IsValidLabel(label)) {
        std::string error = fmt::format("download: '{}' is not a label name", label);
        AssetLog.Error(error);
        _impl->Later(op, [error](const auto& o) { o.Fail(error); });
        return op;
    }
    if (config.ContentLocation.empty()) {
        _impl->Later(op, [](const auto& o) { o.Succeed(0); });
        return op;
    }
    std::optional<LabelListing> known;
    // A listing from a size query is used without asking the server again, so the download works
    // from the same entries that query counted.
    if (auto it = _impl->Listings.find(label); it != _impl->Listings.end()) {
        known = it->second;
        progress->Prepared = true;
    }
    const std::string base = config.ContentLocation;
    const fs::path cache = config.CacheFolder;
    const int id =
        _impl->Start(op, [base, cache, label, known, progress](const std::atomic<bool>& cancel) -> Impl::Finish {
            // Builds the completion step for each way out of the worker; an empty error means
            // success.
            auto finish = [label](std::string error, std::int64_t fetched, bool changed) -> Impl::Finish {
                return [label, error, fetched, changed](Impl& impl, const Impl::Op& o) {
                    // Erased before the callbacks: the id has already left Pending, and a callback
                    // that asks for this label again must get a new download.
                    impl.ActiveDownloads.erase(label);
                    // Listeners are told of a failed download too, since the files completed
                    // before the failure are already in the cache.
                    if (changed && impl.Changed) {
                        impl.Changed(label);
                    }
                    if (!error.empty()) {
                        std::string message = fmt::format("download of label '{}' failed: {}", label, error);
                        AssetLog.Error(message);
                        o.Fail(std::move(message));
                    } else {
                        o.Succeed(fetched);
                    }
                };
            };
            LabelListing listing;
            if (known) {
                listing = *known;
            } else {
                const std::string url = ListingUrl(base, label);
                auto text = detail::HttpGetText(url, cancel, kMaxListingBytes);
                if (!text) {
                    return finish(text.ErrorText(), 0, false);
                }
                auto parsed = LabelListing::Parse(text.Value(), url);
                if (!parsed) {
                    return finish(parsed.ErrorText(), 0, false);
                }
                listing = std::move(parsed).Value();
                progress->Prepared = true;
            }

            const LabelListing local = ReadLocalListing(cache, label);
            // Runs parallel to listing.Files: true for files already cached, and later also for
            // those fetched below.
            std::vector<bool> complete(listing.Files.size());
            std::int64_t total = 0;
            for (size_t i = 0; i < listing.Files.size(); ++i) {
                complete[i] = IsCached(cache, label, local, listing.Files[i]);
                if (!complete[i]) {
                    total += listing.Files[i].Size;
                }
            }
            progress->Total = total;

            // Kept inside the cache folder so that moving a finished part to its target normally
            // stays on one file system, as a rename needs.
            const fs::path staging = cache / ".staging" / label;
            const fs::path files = FilesFolder(cache, label);
            std::error_code ec;
            fs::create_directories(staging, ec);
            if (ec) {
                return finish(fmt::format("{}: {}", staging.string(), ec.message()), 0, false);
            }
            std::string error;
            std::int64_t fetched = 0;
            for (size_t i = 0; i < listing.Files.size() && error.empty(); ++i) {
                if (complete[i]) {
                    continue;
                }
                const LabelListing::File& file = listing.Files[i];
                // Named by index, so a path with subfolders needs no folders in staging.
                const fs::path staged = staging / (std::to_string(i) + ".part");
                const std::int64_t before = fetched;
                auto got =
                    detail::HttpGetFile(FileUrl(base, label, file.Path), staged, cancel, [&](std::int64_t bytes) {
                        // The callback counts the current file alone, so the bytes of finished
                        // files are added. The cap keeps a body longer than listed from pushing
                        // the percentage too far.
                        progress->Done = before + std::min(bytes, file.Size);
                    });
                if (!got) {
                    error = got.ErrorText();
                } else if (got.Value() != file.Size) {
                    // The transfer itself succeeded, but a file of another size would fail
                    // IsCached at every later look, so it is not moved into place.
                    error = fmt::format("{}: got {} bytes, the listing says {}", file.Path, got.Value(), file.Size);
                } else {
                    const fs::path target = files / file.Path;
                    // If this fails, the rename fails as well and puts its own error in ec.
                    fs::create_directories(target.parent_path(), ec);
                    fs::rename(staged, target, ec);
                    if (ec) {
                        error = fmt::format("{}: {}", target.string(), ec.message());
                    } else {
                        complete[i] = true;
                        fetched += file.Size;
                        progress->Done = fetched;
                    }
                }
                if (!error.empty()) {
                    fs::remove(staged, ec);
                }
            }
            // Removes this label's folder only, so downloads of other labels keep their parts.
            fs::remove_all(staging, ec);

            // Record every complete file, those of a failed download included: a retry fetches only the rest.
            LabelListing held;
            for (size_t i = 0; i < listing.Files.size(); ++i) {
                if (complete[i]) {
                    held.Files.push_back(listing.Files[i]);
                }
            }
            // The lists can differ with nothing fetched, for instance when the remote listing
            // dropped an entry or the only new file has 0 bytes. If they match and nothing was
            // fetched, nothing is written and no listener is told.
            bool changed = fetched > 0 || held.Files != local.Files;
            if (changed) {
                auto written = WriteListing(cache, label, held);
                // An earlier download error is kept, as it came first.
                if (!written && error.empty()) {
                    error = written.ErrorText();
                }
            }
            return finish(error, fetched, changed);
        });
    // The worker may have ended by now, but its completion step waits for the main thread, so this
    // entry is made before that step erases it.
    _impl->ActiveDownloads[label] = id;
    return op;
}

// Works from the local listings alone, without the network. Entries whose file is gone or has
// another size are left out, and a path held by two labels appears once for each.
std::vector<std::pair<std::string, fs::path>> LabelDownloader::CachedFiles(const fs::path& cache) {
    std::vector<std::pair<std::string, fs::path>> found;
    std::error_code ec;
    if (!fs::is_directory(cache, ec)) {
        return found;
    }
    std::vector<std::string> labels;
    for (const auto& entry : fs::directory_iterator(cache, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(ec) && IsValidLabel(name)) {
            labels.push_back(name);
        }
    }
    // A directory iterator promises no order; sorting settles which label comes first when two
    // hold the same path.
    std::sort(labels.begin(), labels.end());
    for (const std::string& label : labels) {
        const LabelListing local = ReadLocalListing(cache, label);
        for (const auto& file : local.Files) {
            if (IsCached(cache, label, local, file)) {
                found.emplace_back(file.Path, FilesFolder(cache, label) / file.Path);
            }
        }
    }
    return found;
}

} // namespace engine
