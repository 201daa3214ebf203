// The engine's HTTP client against the loopback server: what goes on the wire, what comes back, failures,
// its own time-out, aborting, and results that only the main thread sees.

#include "engine/Engine.h"
#include "engine/net/HttpClient.h"

#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <thread>

namespace {

using testsupport::LoopbackHttpServer;

// Sends requests with a real client to servers on loopback and checks the wire form, the result
// and the way each kind of failure is reported. Request builds the message, Send returns a shared
// exchange, and the result is read once WaitDone has seen the exchange end. Tests that need a
// transfer in flight let the server hold its reply, wait for the hold where the order matters, and
// call Resume before the fixture is torn down. The TLS case runs a child process as its server
// instead.
engine::HttpRequest Request(std::string method, std::string url, double timeout = 0,
                            std::vector<std::pair<std::string, std::string>> headers = {},
                            std::optional<std::string> body = {}) {
    engine::HttpRequest request;
    request.Method = std::move(method);
    request.Url = std::move(url);
    request.Headers = std::move(headers);
    request.Body = std::move(body);
    request.TimeoutSeconds = timeout;
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Frames until the exchange reads as done.
    static ::testing::AssertionResult WaitDone(const std::shared_ptr<engine::HttpExchange>& exchange) {
        return testsupport::WaitUntil([&] { return exchange->IsDone(); }, "the exchange to end");
    }
    ::testing::AssertionResult WaitHeld() {
        return testsupport::WaitUntil([&] { return server.HeldCount() == 1; }, "the server to hold the request");
    }

    // Members are destroyed in reverse order, so the client goes first, then the server, and the
    // engine whose queue the client was given goes last.
    engine::Engine eng;
    testsupport::LogCapture log;
    LoopbackHttpServer server;
    engine::HttpClient client{eng.MainQueue()};
};

TEST_F(HttpClientTest, PostSendsItsHeadersInOrderAndTheBodyWithALength) {
    server.Route("/api/x", LoopbackHttpServer::Reply::Json(R"({"ok":true})"));
    auto exchange = client.Send(Request("POST", server.Url("/api/x"), 30,
                                         {{"Content-Type", "application/json"}, {"B-Second", "2"}, {"A-Third", "3"}},
                                         std::string(R"({"Id":"한글"})")));
    EXPECT_FALSE(exchange->IsDone()); // never before a frame has handed the result over
    ASSERT_TRUE(WaitDone(exchange));
    ASSERT_TRUE(exchange->Result().Succeeded()) << exchange->Result().Error;
    EXPECT_EQ(exchange->Result().Status, 200);
    EXPECT_EQ(exchange->Result().Body, R"({"ok":true})");
    EXPECT_EQ(exchange->Result().Header("content-type"), "application/json");

    const LoopbackHttpServer::Request request = server.Requests().at(0);
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Body, R"({"Id":"한글"})");
    // The length counts bytes, not characters: the two Hangul letters take 3 bytes each in UTF-8,
    // so this body is 7 + 6 + 2 = 15 bytes long.
    EXPECT_EQ(request.Header("Content-Length"), std::to_string(request.Body.size()));
    // With a known length the body must not go out chunked, nor wait for the server's go-ahead
    // through an Expect header.
    EXPECT_EQ(request.Headers.count("transfer-encoding"), 0u);
    EXPECT_EQ(request.Headers.count("expect"), 0u);
    std::vector<std::string> ours;
    // HeaderLines keeps the order and spelling of the wire. Headers that the test did not set are
    // passed over, so only the relative order of its own three counts.
    for (const auto& [name, value] : request.HeaderLines) {
        if (name == "Content-Type" || name == "B-Second" || name == "A-Third") {
            ours.push_back(name);
        }
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"Content-Type", "B-Second", "A-Third"}));
    EXPECT_EQ(client.RunningCount(), 0);
}

TEST_F(HttpClientTest, PostWithoutABodySendsAnEmptyOneAndGetSendsNone) {
    server.Route("/a", LoopbackHttpServer::Reply::Json("{}"));
    auto post = client.Send(Request("POST", server.Url("/a")));
    // The first exchange ends before the second starts, which fixes the order of the two recorded
    // requests.
    ASSERT_TRUE(WaitDone(post));
    auto get = client.Send(Request("GET", server.Url("/a")));
    ASSERT_TRUE(WaitDone(get));
    const std::vector<LoopbackHttpServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "POST");
    // A POST without a body still states a length of zero rather than leaving the header out.
    EXPECT_EQ(requests[0].Header("Content-Length"), "0");
    EXPECT_EQ(requests[1].Method, "GET");
    EXPECT_TRUE(requests[1].Body.empty());
}

TEST_F(HttpClientTest, ErrorStatusKeepsItsBodyAndIsNoNetworkError) {
    server.Route("/a", LoopbackHttpServer::Reply::Json(R"({"ResultCode":"Fail"})", 503));
    auto exchange = client.Send(Request("GET", server.Url("/a")));
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_FALSE(exchange->Result().Succeeded());
    // NetworkError is kept for transfers that brought no complete reply. A 503 arrived whole, so
    // it fails only through Succeeded, and its body stays readable.
    EXPECT_FALSE(exchange->Result().NetworkError);
    EXPECT_EQ(exchange->Result().Status, 503);
    EXPECT_EQ(exchange->Result().Error, "HTTP 503");
    EXPECT_EQ(exchange->Result().Body, R"({"ResultCode":"Fail"})");
}

// Name becomes the suffix of the generated test's name, so it has to be unique and made of
// letters, digits or underscores.
struct BrokenCase {
    std::string Name;
    LoopbackHttpServer::Reply Reply;
};

class BrokenReplies : public HttpClientTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenReplies, AreNetworkErrors) {
    server.Route("/a", GetParam().Reply);
    auto exchange = client.Send(Request("GET", server.Url("/a"), 30));
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_FALSE(exchange->Result().Succeeded());
    EXPECT_TRUE(exchange->Result().NetworkError);
    EXPECT_FALSE(exchange->Result().Error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    HttpClient, BrokenReplies,
    ::testing::Values(BrokenCase{"Dropped", [] {
                                     LoopbackHttpServer::Reply reply;
                                     reply.Drop = true;
                                     return reply;
                                 }()},
                      BrokenCase{"Truncated",
                                 [] {
                                     LoopbackHttpServer::Reply reply = LoopbackHttpServer::Reply::Json(R"({"a":12345})");
                                     // The body is 11 bytes long, so closing after 3 cuts it
                                     // short. The client must report that as a failure, not hand
                                     // over the part it got.
                                     reply.CloseAfter = 3;
                                     return reply;
                                 }()}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.Name; });

TEST_F(HttpClientTest, NothingListeningIsANetworkError) {
    std::string url;
    {
        // Lives just long enough to give a loopback URL with a real port. Once the block ends,
        // nobody answers there.
        LoopbackHttpServer gone;
        url = gone.Url("/a");
    }
    auto exchange = client.Send(Request("GET", url));
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_TRUE(exchange->Result().NetworkError);
    // No status line ever arrived, so the status stays 0.
    EXPECT_EQ(exchange->Result().Status, 0);
}

TEST_F(HttpClientTest, OwnTimeOutEndsAHeldTransfer) {
    LoopbackHttpServer::Reply held = LoopbackHttpServer::Reply::Json("{}");
    held.Hold = true;
    server.Route("/a", held);
    // The time-out is in seconds and may be a fraction: this one is 300 ms, while the held reply
    // would not come by itself.
    auto exchange = client.Send(Request("GET", server.Url("/a"), 0.3));
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_TRUE(exchange->Result().NetworkError);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(exchange->Result().Error.find("imed out"), std::string::npos) << exchange->Result().Error;
    server.Resume();
}

TEST_F(HttpClientTest, AbortEndsAHeldTransfer) {
    LoopbackHttpServer::Reply held = LoopbackHttpServer::Reply::Json("{}");
    held.Hold = true;
    server.Route("/a", held);
    auto exchange = client.Send(Request("GET", server.Url("/a")));
    // Makes sure that the abort meets a transfer the server has already received, not one that has
    // yet to start.
    ASSERT_TRUE(WaitHeld());
    exchange->Abort();
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_EQ(exchange->Result().Error, "aborted");
    server.Resume();
}

TEST_F(HttpClientTest, ClientGoingAwayAbortsItsTransfers) {
    LoopbackHttpServer::Reply held = LoopbackHttpServer::Reply::Json("{}");
    held.Hold = true;
    server.Route("/a", held);
    // Declared outside the block so that the exchange outlives the client that made it.
    std::shared_ptr<engine::HttpExchange> exchange;
    {
        // A client of its own, because the fixture's client is not destroyed until the test is
        // over.
        engine::HttpClient shortLived(eng.MainQueue());
        exchange = shortLived.Send(Request("GET", server.Url("/a")));
        ASSERT_TRUE(WaitHeld());
        EXPECT_EQ(shortLived.RunningCount(), 1);
    } // joins its thread
    // Gives a result that might still have been queued for the main thread the chance to arrive
    // before the exchange is checked.
    testsupport::RunFrames(3);
    EXPECT_FALSE(exchange->IsDone()); // nobody reads it any more
    server.Resume();
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
    auto exchange = client.Send(Request("GET", "file:///etc/hostname"));
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_TRUE(exchange->Result().NetworkError);
    // A body here would mean that the client had read a local file.
    EXPECT_TRUE(exchange->Result().Body.empty());
}

// A TLS server on loopback with a self-signed certificate (openssl s_server), for as long as the object lives.
class SelfSignedTlsServer {
public:
    // Makes a key and certificate, picks a port, starts the server and polls until it accepts. A
    // constructor has no return value to report failure with, so a failed step leaves pid at -1
    // and the test has to ask Running.
    SelfSignedTlsServer() {
        const std::string cert = (folder / "cert.pem").string();
        const std::string key = (folder / "key.pem").string();
        // The key is written without a passphrase (-nodes), so the server can start without
        // prompting for one.
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                                 key + "' -out '" + cert + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            return;
        }
        port = FreePort();
        const std::string accept = std::to_string(port);
        // The array points into the strings above, which must stay alive until the spawn call
        // returns, and it has to end with a null pointer.
        const char* argv[] = {"openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(),
                              "-cert",   cert.c_str(), "-key", key.c_str(), nullptr};
        // posix_spawnp returns an error number rather than -1, hence the comparison with 0. After
        // a failure the content of pid is unspecified, so it is set back to -1.
        if (posix_spawnp(&pid, "openssl", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            pid = -1;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The spawn returns before the child listens. The loop ends at the first accepted
        // connection or after ten seconds, and Running tells the two apart.
        while (!Accepting() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~SelfSignedTlsServer() {
        // The guard matters: kill with a pid of -1 would signal every process this user may
        // signal. The wait then reaps the child so that no zombie is left.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    bool Running() const { return pid > 0 && Accepting(); }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    // Binding to port 0 lets the kernel choose a free port, getsockname tells which one it was,
    // and closing the socket frees it for the server.
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }
    // Probes with a real connection, which is closed at once. It tells that something listens on
    // the port, so Running also asks for a child.
    bool Accepting() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    // Members go after the destructor's body has run, so the certificate files stay in place until
    // the child has ended.
    testsupport::TempFolder folder;
    pid_t pid = -1;
    int port = 0;
};

TEST_F(HttpClientTest, ServerCertificateThatNoAuthoritySignedIsRefused) {
    SelfSignedTlsServer tls;
    // Without this check a server that never started would also give a network error, and the test
    // would blame the wrong cause.
    ASSERT_TRUE(tls.Running()) << "openssl s_server did not start";
    auto exchange = client.Send(Request("GET", tls.Url(), 10));
    ASSERT_TRUE(WaitDone(exchange));
    EXPECT_TRUE(exchange->Result().NetworkError);
    // NetworkError alone would fit a refused connection too, so the text has to name the
    // certificate.
    EXPECT_NE(exchange->Result().Error.find("certificate"), std::string::npos) << exchange->Result().Error;
    EXPECT_TRUE(exchange->Result().Body.empty());
}

} // namespace
