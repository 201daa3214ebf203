#pragma once
// HTTP(S) exchanges through libcurl, each on a worker thread of its own. Server certificates are verified
// normally; only http and https are spoken; redirects are not followed. The result of a transfer is handed
// to the main thread through the main-thread queue: an exchange reads as done, with its result, from the
// frame after the transfer ended, and is looked at from the main thread only.
//
//   engine::HttpClient client(engine::Engine::Current().MainQueue());
//   auto exchange = client.Send({.Method = "POST", .Url = url, .Headers = {{"Content-Type", "application/json"}},
//                                .Body = text, .TimeoutSeconds = 30});
//   ... each frame: if (exchange->IsDone()) use exchange->Result();

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class MainThreadQueue;

struct HttpRequest {
    std::string Method = "GET"; // "GET", "POST" or any other verb
    std::string Url;
    // Sent in this order, after nothing of the client's own but Host, Accept and Content-Length.
    std::vector<std::pair<std::string, std::string>> Headers;
    // Sent with a Content-Length (never chunked, no expect-continue); none sends an empty body for a POST.
    std::optional<std::string> Body;
    // The client's own limit on the whole transfer; 0 for none.
    double TimeoutSeconds = 0;
};

struct HttpResult {
    // The HTTP status; 0 when none arrived.
    long Status = 0;
    std::string Body;
    // Response headers in arrival order, names as sent.
    std::vector<std::pair<std::string, std::string>> Headers;
    // The client's error text: a transfer failure, or "HTTP <status>" for a status of 400 or above; empty when
    // the exchange succeeded.
    std::string Error;
    // Whether the transfer itself failed (no connection, cut off, timed out, aborted), as opposed to a status.
    bool NetworkError = false;

    bool Succeeded() const { return Error.empty(); }
    // The last value of the header, any letter case; "" when absent.
    std::string Header(std::string_view name) const;
};

class HttpExchange {
public:
    // Main thread: true from the frame after the transfer ended (or was aborted).
    bool IsDone() const { return _done; }
    // Main thread, once done.
    const HttpResult& Result() const { return _result; }
    // Asks the transfer to stop; it then ends with a network error. Any thread.
    void Abort() { _abort = true; }

private:
    friend class HttpClient;
    std::atomic<bool> _abort{false};
    bool _done = false;
    HttpResult _result;
};

class HttpClient {
public:
    explicit HttpClient(MainThreadQueue& queue);
    // Aborts the transfers still running and waits for their threads; their exchanges never read as done.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the transfer on a new worker thread.
    std::shared_ptr<HttpExchange> Send(HttpRequest request);
    // Transfers whose threads have not been joined yet.
    int RunningCount() const;

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

} // namespace engine
