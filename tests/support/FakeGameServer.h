#pragma once
// A scriptable game server on loopback for tests that drive the client's request queue: scripted replies per
// API path (an envelope, a batch, a status code, a delay, a dropped connection, a truncated body, a reply held
// until the test releases it), and a record of every request with its method, path, headers and JSON body.
//
//   testsupport::FakeGameServer server;                        // listens on a free port of 127.0.0.1
//   NetworkManager::SetWebUrlSource([&] { return server.BaseUrl(); });
//   server.Answer("ingame/card-shop-buy", FakeGameServer::Envelope("Qorvel.LocalResponse.CardShopBuy",
//                                                                  {{"Gold", 10}}));
//   server.AnswerOnce("outgame/move-lobby", FakeGameServer::Held(FakeGameServer::Status(504)));
//   ... frames ...
//   server.Release();                                           // held replies go out
//   EXPECT_EQ(server.Requests("ingame/card-shop-buy")[0].Json["Id"], "Qorvel.CardShopBuy");
//
// Paths are given with or without the leading "/". A path with no script is answered with 404.

#include "support/LoopbackHttpServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class FakeGameServer {
public:
    using Reply = LoopbackHttpServer::Reply;

    struct Request {
        std::string Method;
        std::string Path; // without the leading "/" and the query: "ingame/card-shop-buy"
        // Names in lower case.
        std::map<std::string, std::string> Headers;
        // In arrival order, names as sent.
        std::vector<std::pair<std::string, std::string>> HeaderLines;
        std::string Body;
        // The body parsed as JSON; null when it is empty or no JSON.
        nlohmann::ordered_json Json;
        // "" when absent; any letter case.
        std::string Header(std::string_view name) const;
    };

    FakeGameServer() = default;
    // Listens on `port` of 127.0.0.1 (0: a free one); throws when it cannot.
    explicit FakeGameServer(int port) : _http(port) {}
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // "http://127.0.0.1:<port>/": the API base URL, ending in "/".
    std::string BaseUrl() const;
    int Port() const { return _http.Port(); }
    // The HTTP server underneath, for what this class does not script.
    LoopbackHttpServer& Http() { return _http; }

    // Answers every request for the path with the reply (replacing an earlier script of it).
    void Answer(std::string_view path, Reply reply);
    // Answers the next request for the path with the reply, once; these go before Answer's.
    void AnswerOnce(std::string_view path, Reply reply);
    // Lets every held reply go out.
    void Release() { _http.Resume(); }
    // Replies held and waiting for Release.
    int HeldCount() const { return _http.HeldCount(); }

    std::vector<Request> Requests() const;
    std::vector<Request> Requests(std::string_view path) const;
    int Count(std::string_view path) const;

    // Replies. An envelope: {"Id": id, "ResultCode": resultCode, "ErrorMessage": errorMessage or null} followed by
    // the payload's keys.
    static Reply Envelope(std::string_view id, const nlohmann::ordered_json& payload = nlohmann::ordered_json::object(),
                          std::string_view resultCode = "Success", std::optional<std::string> errorMessage = {},
                          int status = 200);
    static nlohmann::ordered_json EnvelopeJson(std::string_view id,
                                               const nlohmann::ordered_json& payload = nlohmann::ordered_json::object(),
                                               std::string_view resultCode = "Success",
                                               std::optional<std::string> errorMessage = {});
    // A batch reply "CommonResponse" holding the envelopes in order.
    static Reply Batch(const std::vector<nlohmann::ordered_json>& envelopes, int status = 200);
    // Any JSON text with a status.
    static Reply Json(std::string text, int status = 200);
    // A status with a plain body (empty by default).
    static Reply Status(int status, std::string body = {});
    // The reply with a response header added.
    static Reply WithHeader(Reply reply, std::string name, std::string value);
    // The reply sent after a wall-clock delay.
    static Reply Delayed(Reply reply, std::chrono::milliseconds delay);
    // The reply sent only once the test calls Release.
    static Reply Held(Reply reply);
    // The connection closed without a reply.
    static Reply Dropped();
    // Only the first `bytes` bytes of the reply's body, the announced length staying the whole body.
    static Reply Truncated(Reply reply, std::size_t bytes);

private:
    static std::string Normalised(std::string_view path);
    static Request Convert(const LoopbackHttpServer::Request& request);

    LoopbackHttpServer _http;
};

} // namespace testsupport
