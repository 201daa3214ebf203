/*
 * Runs each HTTP request as a blocking libcurl transfer on its own thread and brings the outcome
 * back to the main thread. Send starts a worker, which fills an HttpResult through the libcurl
 * callbacks and then queues a task; that task stores the result in the exchange, marks it done and
 * joins the worker. Workers and queued tasks hold the client's shared state only weakly, so a task
 * that runs after the client is gone skips the join. The queue is held by plain pointer and must
 * outlive the workers.
 */
#include "engine/net/HttpClient.h"

#include "engine/MainThreadQueue.h"
#include "engine/assets/HttpFetch.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

// Folds only ASCII A to Z, whatever the locale; header names need no more.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

struct Transfer {
    const std::atomic<bool>* Abort = nullptr;
    HttpResult* Result = nullptr;
};

// Can be called many times for one response, so it appends. Returning another count than the one
// received would make libcurl fail the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->Result->Body.append(data, size * count);
    return size * count;
}

// Called once per header line, line ending included, which TrimBlanks removes. A line without a
// colon, such as the blank one that ends the headers, is dropped. The first colon splits, so "X:
// a:80" gives "X" and "a:80".
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer->Result->Headers.clear(); // a new response (after a 100 Continue) starts its own list
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        transfer->Result->Headers.emplace_back(std::string(TrimBlanks(line.substr(0, colon))),
                                               std::string(TrimBlanks(line.substr(colon + 1))));
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->Abort->load() ? 1 : 0; // non-zero aborts
}

// Blocks the calling worker until the transfer ends and reports failures through Error and
// NetworkError. Status, Headers and Body keep what arrived before a failure.
HttpResult Perform(const HttpRequest& request, const std::atomic<bool>& abort) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.Error = "cannot start an HTTP transfer";
        result.NetworkError = true;
        return result;
    }
    Transfer transfer{&abort, &result};
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.Headers) {
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    // No expect-continue handshake and no chunked upload.
    headers = curl_slist_append(headers, "Expect:");
    // A name with nothing after the colon tells libcurl to leave that header out.
    headers = curl_slist_append(headers, "Transfer-Encoding:");

    curl_easy_setopt(curl, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 302 therefore comes back as it is and, being below 400, leaves Error empty.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.Method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.Method == "POST") {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
        } else {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
        }
        // libcurl reads the body during the transfer: it must outlive this block.
        const char* body = request.Body ? request.Body->c_str() : "";
        const std::size_t size = request.Body ? request.Body->size() : 0;
        // The explicit size lets the body contain zero bytes; without it libcurl would measure the
        // body with strlen.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body);
    }
    if (request.TimeoutSeconds > 0) {
        // Rounded up because libcurl takes 0 as no limit: 0.0004 s is 0.4 ms and becomes 1 ms,
        // where truncation would remove the limit.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(request.TimeoutSeconds * 1000.0)));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // libcurl calls the progress callback only with this set to 0, and Abort reaches a running
    // transfer through that callback alone.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.Status);
    // Tested before the libcurl code, so a stopped transfer reads "aborted" and not libcurl's text
    // for a callback abort. A transfer that completed just before the abort reads as aborted too.
    if (abort.load()) {
        result.Error = "aborted";
        result.NetworkError = true;
    } else if (code != CURLE_OK) {
        result.Error = error[0] ? std::string(TrimBlanks(error)) : std::string(curl_easy_strerror(code));
        result.NetworkError = true;
    } else if (result.Status >= 400) {
        result.Error = fmt::format("HTTP {}", result.Status);
    } else if (result.Status == 0) {
        result.Error = "no HTTP status";
        result.NetworkError = true;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

} // namespace

std::string HttpResult::Header(std::string_view name) const {
    std::string found;
    // No early exit: a later match overwrites an earlier one, so the last header of that name is
    // returned.
    for (const auto& [key, value] : Headers) {
        if (EqualsIgnoringCase(key, name)) {
            found = value;
        }
    }
    return found;
}

struct HttpClient::Shared : std::enable_shared_from_this<Shared> {
    MainThreadQueue* Queue = nullptr;
    mutable std::mutex Mutex; // guards Threads and Running
    std::map<int, std::thread> Threads;
    std::map<int, std::weak_ptr<HttpExchange>> Running;
    int NextId = 1;
    bool Closing = false;

    // Called from the task the worker queued, on the main thread, since a thread cannot join
    // itself. The thread leaves the map under the lock, but the wait happens outside it; an id no
    // longer in the map is ignored.
    void Join(int id) {
        std::thread thread;
        {
            std::lock_guard lock(Mutex);
            auto it = Threads.find(id);
            if (it == Threads.end()) {
                return;
            }
            thread = std::move(it->second);
            Threads.erase(it);
            Running.erase(id);
        }
        if (thread.joinable()) {
            thread.join();
        }
    }
};

HttpClient::HttpClient(MainThreadQueue& queue) : _shared(std::make_shared<Shared>()) {
    _shared->Queue = &queue;
    detail::HttpGlobalInit();
}

HttpClient::~HttpClient() {
    std::map<int, std::thread> threads;
    {
        std::lock_guard lock(_shared->Mutex);
        // Set before the aborts, so a worker that checks it from now on drops its result and
        // queues nothing.
        _shared->Closing = true;
        for (auto& [id, weak] : _shared->Running) {
            if (std::shared_ptr<HttpExchange> exchange = weak.lock()) {
                exchange->Abort();
            }
        }
        // Moved out so that the joins below run without the lock: a worker takes the same lock to
        // read Closing, and joining it while holding the lock would deadlock.
        threads.swap(_shared->Threads);
        _shared->Running.clear();
    }
    for (auto& [id, thread] : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

std::shared_ptr<HttpExchange> HttpClient::Send(HttpRequest request) {
    auto exchange = std::make_shared<HttpExchange>();
    std::lock_guard lock(_shared->Mutex);
    const int id = _shared->NextId++;
    std::weak_ptr<Shared> weakShared = _shared;
    MainThreadQueue* queue = _shared->Queue;
    // Held weakly, just for aborting at shutdown; the worker keeps the exchange alive even if the
    // caller drops it.
    _shared->Running[id] = exchange;
    _shared->Threads[id] = std::thread([id, weakShared, queue, exchange, request = std::move(request)]() mutable {
        HttpResult result = Perform(request, exchange->_abort);
        std::shared_ptr<Shared> shared = weakShared.lock();
        if (!shared) {
            return;
        }
        {
            std::lock_guard lock(shared->Mutex);
            if (shared->Closing) {
                return; // the client is going: nobody will read the result
            }
        }
        // The result is stored and the thread joined on the main thread.
        queue->Enqueue([id, weakShared, exchange, result = std::move(result)]() mutable {
            // Written on the main thread, where the exchange is also read, so neither field needs
            // a lock.
            exchange->_result = std::move(result);
            exchange->_done = true;
            if (std::shared_ptr<Shared> owner = weakShared.lock()) {
                owner->Join(id);
            }
        });
    });
    return exchange;
}

int HttpClient::RunningCount() const {
    std::lock_guard lock(_shared->Mutex);
    return static_cast<int>(_shared->Threads.size());
}

} // namespace engine
