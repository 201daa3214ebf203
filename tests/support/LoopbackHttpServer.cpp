#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testsupport {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a write to a connection the client has closed into an error return;
        // without it SIGPIPE would end the test process. send may take only part of the data,
        // hence the loop.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

const char* ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        // The phrase is only informative to clients, so other codes get a filler: 418 goes out as
        // "HTTP/1.1 418 Status".
        return "Status";
    }
}

// Limit for a request head whose blank line has not come. Serve tests it before appending, so the
// data can reach 64 KiB plus one 16 KiB buffer, 80 KiB, before the connection is closed.
constexpr size_t kMaxHead = 64 * 1024;

} // namespace

std::string LoopbackHttpServer::Request::Header(std::string_view name) const {
    auto it = Headers.find(Lower(name));
    return it == Headers.end() ? std::string() : it->second;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::Json(std::string body, int status) {
    Reply reply;
    reply.Status = status;
    reply.Headers.emplace_back("Content-Type", "application/json");
    reply.Body = std::move(body);
    return reply;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::Bytes(std::string body, int status) {
    Reply reply;
    reply.Status = status;
    reply.Headers.emplace_back("Content-Type", "application/octet-stream");
    reply.Body = std::move(body);
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(0) {}

LoopbackHttpServer::LoopbackHttpServer(int port) {
    _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listenFd < 0) {
        throw std::runtime_error("LoopbackHttpServer: socket failed");
    }
    const int yes = 1;
    ::setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listenFd, 64) != 0) {
        // Saved before close, which may overwrite errno. The descriptor is closed by hand because
        // the destructor does not run when the constructor throws.
        const int error = errno;
        ::close(_listenFd);
        throw std::runtime_error(std::string("LoopbackHttpServer: bind/listen failed: ") + std::strerror(error));
    }
    // With port 0 the system chooses a free port at bind, so the real number has to be read back
    // from the socket.
    socklen_t length = sizeof address;
    ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    if (::pipe2(_wakePipe, O_CLOEXEC) != 0) {
        ::close(_listenFd);
        throw std::runtime_error("LoopbackHttpServer: pipe failed");
    }
    // Started last, since the loop uses the listening socket and the wake pipe from its first
    // step.
    _acceptThread = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock together with the shutdowns: a connection accepted earlier is in
        // _openFds and has its blocking recv ended here, and one accepted later is closed by
        // AcceptLoop when it sees the flag.
        _stopping = true;
        for (int fd : _openFds) {
            ::shutdown(fd, SHUT_RDWR);
        }
    }
    _resumed.notify_all();
    const char wake = 'x';
    // The accept thread sleeps in poll without a timeout and does not watch _resumed; this byte is
    // what wakes it.
    [[maybe_unused]] const ssize_t written = ::write(_wakePipe[1], &wake, 1);
    _acceptThread.join();
    std::map<std::uint64_t, std::thread> connections;
    {
        std::lock_guard lock(_mutex);
        // The threads are taken out under the lock but joined without it, because each one needs
        // _mutex to finish.
        connections.swap(_connections);
        _finished.clear();
    }
    for (auto& [id, thread] : connections) {
        thread.join();
    }
    ::close(_listenFd);
    ::close(_wakePipe[0]);
    ::close(_wakePipe[1]);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void LoopbackHttpServer::Route(std::string path, Reply reply) {
    std::lock_guard lock(_mutex);
    _routes[std::move(path)] = std::move(reply);
}

void LoopbackHttpServer::Enqueue(std::string path, Reply reply) {
    std::lock_guard lock(_mutex);
    _queued[std::move(path)].push_back(std::move(reply));
}

void LoopbackHttpServer::SetFallback(Handler handler) {
    std::lock_guard lock(_mutex);
    _fallback = std::move(handler);
}

// While recording is off requests are still answered, but Requests and CountRequests do not see
// them; those recorded before are kept.
void LoopbackHttpServer::SetRecording(bool record) {
    std::lock_guard lock(_mutex);
    _recording = record;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

int LoopbackHttpServer::CountRequests(std::string_view path) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(
        std::count_if(_requests.begin(), _requests.end(), [&](const Request& r) { return r.Path == path; }));
}

void LoopbackHttpServer::Resume() {
    {
        std::lock_guard lock(_mutex);
        // A counter rather than a flag, so that one Resume frees the replies waiting now and a
        // reply held later waits for the next call.
        _resumeGeneration++;
    }
    _resumed.notify_all();
}

bool LoopbackHttpServer::IsPaused() const {
    std::lock_guard lock(_mutex);
    return _pausedCount > 0;
}

// Counts replies waiting because of Hold. One still in its Delay is not included, and one stopped
// at PauseAfter shows in IsPaused instead.
int LoopbackHttpServer::HeldCount() const {
    std::lock_guard lock(_mutex);
    return _heldCount;
}

// Includes threads that have finished but are not yet joined; AcceptLoop joins those when the next
// connection arrives.
int LoopbackHttpServer::ConnectionThreadCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_connections.size());
}

void LoopbackHttpServer::JoinFinished() {
    std::vector<std::thread> done;
    {
        std::lock_guard lock(_mutex);
        for (std::uint64_t id : _finished) {
            if (auto it = _connections.find(id); it != _connections.end()) {
                // Moved out of the map so that the joins happen after the lock is released and do
                // not hold up other requests.
                done.push_back(std::move(it->second));
                _connections.erase(it);
            }
        }
        _finished.clear();
    }
    // Each has announced its end as its last step, so these joins are short.
    for (std::thread& thread : done) {
        thread.join();
    }
}

void LoopbackHttpServer::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{_listenFd, POLLIN, 0}, {_wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Tested before the listening socket, so a stop wins over a client that connects at the
        // same moment.
        if (fds[1].revents != 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            continue;
        }
        const int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        JoinFinished();
        std::lock_guard lock(_mutex);
        if (_stopping) {
            ::close(fd);
            return;
        }
        _openFds.push_back(fd);
        const std::uint64_t id = _nextConnection++;
        // The thread is created while _mutex is held, and it needs that lock to add its id to
        // _finished, so JoinFinished cannot meet an id that has no entry in _connections yet.
        _connections.emplace(id, std::thread([this, fd, id] {
                                 Serve(fd);
                                 std::lock_guard done(_mutex);
                                 _finished.push_back(id);
                             }));
    }
}

LoopbackHttpServer::Reply LoopbackHttpServer::Answer(const Request& request) {
    std::unique_lock lock(_mutex);
    if (_recording) {
        _requests.push_back(request);
    }
    // The order of choice is queued reply, standing route, fallback, 404. A queued reply is moved
    // out and gone after one use, while a route is copied and stays.
    if (auto queued = _queued.find(request.Path); queued != _queued.end() && !queued->second.empty()) {
        Reply reply = std::move(queued->second.front());
        queued->second.erase(queued->second.begin());
        return reply;
    }
    if (auto route = _routes.find(request.Path); route != _routes.end()) {
        return route->second;
    }
    if (Handler fallback = _fallback) {
        // The handler runs without the lock so that it may call back into this server, and as a
        // local copy so that SetFallback can replace the member meanwhile.
        lock.unlock();
        return fallback(request);
    }
    Reply missing;
    missing.Status = 404;
    missing.Body = "not found";
    return missing;
}

void LoopbackHttpServer::Serve(int fd) {
    // Each return from Serve calls this first. It takes _mutex itself, so the caller must not be
    // holding it.
    auto finish = [this, fd] {
        ::close(fd);
        std::lock_guard lock(_mutex);
        _openFds.erase(std::remove(_openFds.begin(), _openFds.end(), fd), _openFds.end());
    };
    std::string data;
    char buffer[16 * 1024];
    size_t headEnd = std::string::npos;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0 || data.size() > kMaxHead) {
            finish();
            return;
        }
        data.append(buffer, static_cast<size_t>(got));
    }
    Request request;
    std::string_view head(data.data(), headEnd);
    const size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so Target is the 6 characters "/a?x=1"
    // and Path is "/a". Without a first space, npos + 1 wraps to 0 and this search finds nothing
    // either.
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos) {
        finish();
        return;
    }
    request.Method = std::string(requestLine.substr(0, firstSpace));
    request.Target = std::string(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));
    request.Path = request.Target.substr(0, request.Target.find('?'));
    // The head ends before its blank line, so a request without headers has no line break here and
    // the loop is skipped; likewise the last header line runs to the end of the head.
    size_t at = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
        size_t end = head.find("\r\n", at);
        if (end == std::string_view::npos) {
            end = head.size();
        }
        const std::string_view line = head.substr(at, end - at);
        if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            // A repeated header keeps only its last value in this map; HeaderLines below keeps
            // each occurrence.
            request.Headers[Lower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
            request.HeaderLines.emplace_back(std::string(Trim(line.substr(0, colon))),
                                             std::string(Trim(line.substr(colon + 1))));
        }
        at = end + 2;
    }
    size_t length = 0;
    if (auto it = request.Headers.find("content-length"); it != request.Headers.end()) {
        length = static_cast<size_t>(std::strtoull(it->second.c_str(), nullptr, 10));
    }
    // A client that sent this header may hold its body back until the interim reply comes, so it
    // has to go out before the body is read.
    if (Lower(request.Header("expect")) == "100-continue") {
        SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    }
    // recv may have delivered part of the body along with the head; those bytes are kept and only
    // the rest is read.
    request.Body = data.substr(headEnd + 4);
    while (request.Body.size() < length) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            finish();
            return;
        }
        request.Body.append(buffer, static_cast<size_t>(got));
    }
    // Drops bytes beyond the announced length. Without a Content-Length the length is 0 and the
    // body ends up empty.
    request.Body.resize(std::min(request.Body.size(), length));

    // A Resume from the moment the request is seen (recorded by Answer) on releases it, so a test that releases
    // right after it counted the request cannot leave it held for good.
    int generation = 0;
    {
        std::lock_guard lock(_mutex);
        generation = _resumeGeneration;
    }
    const Reply reply = Answer(request);
    if (reply.Delay.count() > 0 || reply.Hold) {
        std::unique_lock lock(_mutex);
        if (reply.Delay.count() > 0) {
            // The condition looks only at _stopping, so Resume does not shorten a delay. It still
            // changes the generation, so a reply with both Delay and Hold that is resumed during
            // its delay passes the hold at once.
            _resumed.wait_for(lock, reply.Delay, [&] { return _stopping; });
        }
        if (reply.Hold) {
            _heldCount++;
            _resumed.wait(lock, [&] { return _stopping || _resumeGeneration != generation; });
            _heldCount--;
        }
        if (_stopping) {
            // Unlocked first because finish locks the same mutex.
            lock.unlock();
            finish();
            return;
        }
    }
    // Reached after recording and any delay or hold, so a dropped request still counts in
    // CountRequests.
    if (reply.Drop) {
        ::shutdown(fd, SHUT_RDWR);
        finish();
        return;
    }
    std::string response = "HTTP/1.1 " + std::to_string(reply.Status) + " " + ReasonPhrase(reply.Status) + "\r\n";
    bool hasLength = false;
    for (const auto& [name, value] : reply.Headers) {
        hasLength = hasLength || Lower(name) == "content-length";
        response += name + ": " + value + "\r\n";
    }
    // The whole body's size is announced even when CloseAfter sends less; a reply that brings its
    // own Content-Length keeps it.
    if (!hasLength) {
        response += "Content-Length: " + std::to_string(reply.Body.size()) + "\r\n";
    }
    response += "Connection: close\r\n\r\n";
    // With a 10-byte body, PauseAfter 4 sends 4 bytes now and 6 after Resume, while CloseAfter 4
    // sends 4 and ends. Values beyond the body send all of it, and when both are set the smaller
    // one cuts and there is no pause.
    const size_t firstPart = std::min({reply.Body.size(), reply.CloseAfter.value_or(reply.Body.size()),
                                       reply.PauseAfter.value_or(reply.Body.size())});
    bool ok = SendAll(fd, response) && SendAll(fd, std::string_view(reply.Body).substr(0, firstPart));
    if (ok && reply.PauseAfter && !reply.CloseAfter && firstPart < reply.Body.size()) {
        std::unique_lock lock(_mutex);
        // Read under the same lock that raises _pausedCount, so a test that sees IsPaused and then
        // calls Resume always frees this reply; a Resume made before the pause does not count.
        const int generation = _resumeGeneration;
        _pausedCount++;
        _resumed.wait(lock, [&] { return _stopping || _resumeGeneration != generation; });
        _pausedCount--;
        ok = !_stopping;
        lock.unlock();
        ok = ok && SendAll(fd, std::string_view(reply.Body).substr(firstPart));
    }
    ::shutdown(fd, SHUT_WR);
    // Let the client read everything before the socket goes.
    while (ok && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    // The drain above ends when the client closes its side or the destructor shuts the socket
    // down. Closing with unread input could reset the connection and lose reply bytes still on
    // their way.
    finish();
}

} // namespace testsupport
