#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: it records every request and answers with scripted
// replies. One thread accepts, one thread serves each connection; every reply closes its connection, and the
// threads of finished connections are joined as new ones arrive (a long-running server keeps none of them).
//
//   testsupport::LoopbackHttpServer server;
//   server.Route("/default/catalog.json", Reply::Json(R"({"files": []})"));
//   server.Enqueue("/a.bin", {.Body = data, .CloseAfter = 10});   // once: half a body, then the line drops
//   ... client fetches server.Url("/a.bin") ...
//   EXPECT_EQ(server.Requests().size(), 1u);
//
// A request is answered by the oldest queued reply for its path, else by its route, else by the
// fallback handler, else with 404.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Request {
        std::string Method;
        std::string Target;                         // as sent: path and query
        std::string Path;                           // without the query
        std::map<std::string, std::string> Headers; // names in lower case
        // Every header line in arrival order, names as sent.
        std::vector<std::pair<std::string, std::string>> HeaderLines;
        std::string Body;
        std::string Header(std::string_view name) const; // "" when absent; any letter case
    };

    struct Reply {
        int Status = 200;
        std::vector<std::pair<std::string, std::string>> Headers;
        std::string Body;
        // Sends only this many bytes of the body (the announced length stays the whole body), then closes.
        std::optional<std::size_t> CloseAfter;
        // Sends this many bytes of the body, then waits for Resume() before sending the rest.
        std::optional<std::size_t> PauseAfter;
        // Waits this long (wall clock) before sending anything.
        std::chrono::milliseconds Delay{0};
        // Sends nothing until Resume() (or the server stops, which cuts the connection).
        bool Hold = false;
        // Closes the connection without sending anything.
        bool Drop = false;

        static Reply Json(std::string body, int status = 200);
        static Reply Bytes(std::string body, int status = 200);
    };

    using Handler = std::function<Reply(const Request&)>;

    // Listens on a free port of 127.0.0.1 at once.
    LoopbackHttpServer();
    // Listens on `port` of 127.0.0.1 (0: a free one); throws when it cannot.
    explicit LoopbackHttpServer(int port);
    // Stops accepting, cuts open connections (paused replies included) and joins every thread.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(std::string_view path = {}) const;

    // Answers every request for `path` with `reply` (replaces an earlier route).
    void Route(std::string path, Reply reply);
    // Answers the next request for `path` with `reply`, once; queued replies go before the route.
    void Enqueue(std::string path, Reply reply);
    // Answers requests that nothing else answers.
    void SetFallback(Handler handler);
    // Whether requests are kept for Requests() (on by default); a server that runs for hours turns it off.
    void SetRecording(bool record);

    // Requests received so far, oldest first (recorded once the whole request has arrived).
    std::vector<Request> Requests() const;
    int CountRequests(std::string_view path) const;
    // Lets paused replies (PauseAfter) send the rest of their bodies, and held ones (Hold) send theirs.
    void Resume();
    // True once a reply has sent its part up to PauseAfter and waits.
    bool IsPaused() const;
    // Replies held (Hold) and waiting for Resume().
    int HeldCount() const;
    // Connection threads not joined yet: the ones still serving and the finished ones since the last accept.
    int ConnectionThreadCount() const;

private:
    void AcceptLoop();
    void Serve(int fd);
    // Joins the threads whose connections have finished (not under the lock).
    void JoinFinished();
    Reply Answer(const Request& request);

    int _listenFd = -1;
    int _port = 0;
    int _wakePipe[2] = {-1, -1};
    std::thread _acceptThread;

    mutable std::mutex _mutex;
    std::condition_variable _resumed;
    bool _stopping = false;
    bool _recording = true;
    int _resumeGeneration = 0;
    int _pausedCount = 0;
    int _heldCount = 0;
    std::vector<Request> _requests;
    std::map<std::string, Reply, std::less<>> _routes;
    std::map<std::string, std::vector<Reply>, std::less<>> _queued;
    Handler _fallback;
    std::map<std::uint64_t, std::thread> _connections;
    std::vector<std::uint64_t> _finished;
    std::uint64_t _nextConnection = 0;
    std::vector<int> _openFds;
};

} // namespace testsupport
