/*
 * Blocking HTTP downloads over libcurl, into a string or a file, plus escaping of URL paths.
 * HttpGetText and HttpGetFile each fill a Transfer and pass it to Perform, which runs the request
 * on the calling thread. During the run curl calls WriteBody with data and OnProgress to poll the
 * cancel flag; both can abort, and the flags left in the Transfer let Perform say why.
 */
#include "engine/assets/HttpFetch.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine::detail {
namespace {

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// State shared by one request and its callbacks. Cancel must be set, and either Text or File:
// WriteBody takes a null Text to mean file mode.
struct Transfer {
    const std::atomic<bool>* Cancel = nullptr;
    // Text mode
    std::string* Text = nullptr;
    std::size_t MaxBytes = 0;
    bool TooLarge = false;
    // File mode
    std::FILE* File = nullptr;
    bool WriteFailed = false;
    std::int64_t Bytes = 0;
    const std::function<void(std::int64_t)>* OnBytes = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->Text) {
        // The limit is inclusive and a chunk is taken whole or not at all: with MaxBytes 100 and
        // 90 held, 10 more bytes pass and 20 abort.
        if (t->Text->size() + bytes > t->MaxBytes) {
            t->TooLarge = true;
            return 0; // aborts the transfer
        }
        t->Text->append(data, bytes);
    } else if (std::fwrite(data, 1, bytes, t->File) != bytes) {
        t->WriteFailed = true;
        return 0;
    }
    t->Bytes += static_cast<std::int64_t>(bytes);
    // Reports the running total, not the chunk: chunks of 1000 and 500 bytes give 1000, then 1500.
    // The function itself may be empty, so both levels are tested.
    if (t->OnBytes && *t->OnBytes) {
        (*t->OnBytes)(t->Bytes);
    }
    return bytes;
}

// Curl also calls this while no data arrives, so a cancel is noticed on a silent connection too.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->Cancel->load() ? 1 : 0; // non-zero aborts
}

Result<void> Perform(const std::string& url, Transfer& transfer) {
    CurlHandle curl(curl_easy_init());
    if (!curl) {
        return MakeError("cannot start an HTTP transfer");
    }
    CURL* c = curl.get();
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // Keeps curl from using signals for timeouts, which do not mix with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Redirects are limited as well as the first URL, so an answer cannot send the transfer on to
    // a file: address.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Covers connecting only. There is no limit on total time, so a long download may run for as
    // long as it keeps moving.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A transfer that moves less than one byte per second for 60 s has stalled.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default; without this line OnProgress would never run and
    // cancelling would wait for the transfer to end.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(c);
    // The specific causes come before the curl code, because an abort from a callback would
    // otherwise surface as a general curl error. A cancel that arrives just as the transfer ends
    // still counts as canceled.
    if (transfer.Cancel->load()) {
        return MakeError("canceled");
    }
    if (transfer.TooLarge) {
        return MakeError(fmt::format("{}: answer larger than {} bytes", url, transfer.MaxBytes));
    }
    if (transfer.WriteFailed) {
        return MakeError(fmt::format("{}: cannot write the downloaded file", url));
    }
    if (code != CURLE_OK) {
        return MakeError(fmt::format("{}: {}", url, error[0] ? error : curl_easy_strerror(code)));
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Status of the last answer after redirects. Only 200 is a success, so 204 or 206 is an error.
    // The body has passed through WriteBody by now, so an oversized error page is reported as too
    // large instead.
    if (status != 200) {
        return MakeError(fmt::format("{}: HTTP {}", url, status));
    }
    return {};
}

} // namespace

// May be called repeatedly and from several threads; the first call does the work and concurrent
// ones wait for it.
void HttpGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Result<std::string> HttpGetText(const std::string& url, const std::atomic<bool>& cancel, std::size_t maxBytes) {
    std::string text;
    Transfer transfer;
    transfer.Cancel = &cancel;
    transfer.Text = &text;
    transfer.MaxBytes = maxBytes;
    auto done = Perform(url, transfer);
    // Text received before a failure is dropped; the caller gets the error alone.
    if (!done) {
        return std::move(done).TakeError();
    }
    return text;
}

Result<std::int64_t> HttpGetFile(const std::string& url, const std::filesystem::path& file,
                                 const std::atomic<bool>& cancel, const std::function<void(std::int64_t)>& onBytes) {
    // "wb" empties an existing file before the request starts, so its old content is gone even if
    // the transfer fails.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) {
        return MakeError(fmt::format("{}: cannot be created", file.string()));
    }
    Transfer transfer;
    transfer.Cancel = &cancel;
    transfer.File = out.get();
    transfer.OnBytes = &onBytes;
    auto done = Perform(url, transfer);
    // Closed by hand because fclose flushes the last buffered bytes and may be the first to report
    // a full disk. release() keeps the unique_ptr from closing it again.
    const bool closed = std::fclose(out.release()) == 0;
    if (!done) {
        return std::move(done).TakeError();
    }
    if (!closed) {
        return MakeError(fmt::format("{}: cannot write the downloaded file", url));
    }
    return transfer.Bytes;
}

// Percent-encodes each segment and keeps the slashes: "Icons/Gold Coin.png" becomes
// "Icons/Gold%20Coin.png". Pass unescaped paths, since "%20" would turn into "%2520".
std::string EscapeUrlPath(std::string_view path) {
    std::string escaped;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Works byte by byte, so a UTF-8 character becomes several escapes: é gives %C3%A9.
        for (unsigned char ch : segment) {
            const bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                               ch == '-' || ch == '_' || ch == '.' || ch == '~';
            if (plain) {
                escaped += static_cast<char>(ch);
            } else {
                escaped += fmt::format("%{:02X}", ch);
            }
        }
        if (slash == std::string_view::npos) {
            break;
        }
        escaped += '/';
        start = slash + 1;
    }
    return escaped;
}

} // namespace engine::detail
