/*
 * Puts a JSON API view over the loopback HTTP server. Scripts go down as plain replies keyed by a
 * path with its leading "/", and recorded requests come back up converted, with that "/" removed
 * and the body parsed. The scripts and the record live in _http, so each call to Requests reads
 * and converts the record afresh. The reply builders only return values: nothing is served until
 * one is passed to Answer or AnswerOnce. The modifiers take and return a Reply by value, so they
 * nest, as in Held(Status(504)).
 */
#include "support/FakeGameServer.h"

#include <algorithm>
#include <cctype>

namespace testsupport {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

} // namespace

// The keys of Headers are in lower case, so lowering the asked name is enough for "Content-Type"
// and "content-type" to find the same entry.
std::string FakeGameServer::Request::Header(std::string_view name) const {
    auto it = Headers.find(Lower(name));
    return it == Headers.end() ? std::string() : it->second;
}

std::string FakeGameServer::BaseUrl() const {
    return _http.Url("/");
}

// Gives both spellings of a path one key: "ingame/x" and "/ingame/x" both become "/ingame/x", the
// form in which the HTTP server records and matches paths. An empty path becomes "/".
std::string FakeGameServer::Normalised(std::string_view path) {
    return path.starts_with('/') ? std::string(path) : "/" + std::string(path);
}

void FakeGameServer::Answer(std::string_view path, Reply reply) {
    _http.Route(Normalised(path), std::move(reply));
}

// Replies queued for one path go out in the order of the calls; once they are used up, the path
// falls back to the reply set by Answer.
void FakeGameServer::AnswerOnce(std::string_view path, Reply reply) {
    _http.Enqueue(Normalised(path), std::move(reply));
}

FakeGameServer::Request FakeGameServer::Convert(const LoopbackHttpServer::Request& request) {
    Request converted;
    converted.Method = request.Method;
    converted.Path = request.Path.starts_with('/') ? request.Path.substr(1) : request.Path;
    converted.Headers = request.Headers;
    converted.HeaderLines = request.HeaderLines;
    converted.Body = request.Body;
    if (!request.Body.empty()) {
        // With exceptions turned off, parse marks a bad text as discarded instead of throwing, so
        // Json stays null and the raw text can still be read from Body.
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(request.Body, nullptr, false);
        if (!parsed.is_discarded()) {
            converted.Json = std::move(parsed);
        }
    }
    return converted;
}

std::vector<FakeGameServer::Request> FakeGameServer::Requests() const {
    std::vector<Request> requests;
    for (const LoopbackHttpServer::Request& request : _http.Requests()) {
        requests.push_back(Convert(request));
    }
    return requests;
}

std::vector<FakeGameServer::Request> FakeGameServer::Requests(std::string_view path) const {
    const std::string wanted = Normalised(path);
    std::vector<Request> requests;
    for (const LoopbackHttpServer::Request& request : _http.Requests()) {
        // The comparison uses the recorded path, which still has its "/", and comes before Convert
        // so that only matching bodies are parsed.
        if (request.Path == wanted) {
            requests.push_back(Convert(request));
        }
    }
    return requests;
}

int FakeGameServer::Count(std::string_view path) const {
    return _http.CountRequests(Normalised(path));
}

nlohmann::ordered_json FakeGameServer::EnvelopeJson(std::string_view id, const nlohmann::ordered_json& payload,
                                                    std::string_view resultCode,
                                                    std::optional<std::string> errorMessage) {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope["Id"] = id;
    envelope["ResultCode"] = resultCode;
    envelope["ErrorMessage"] = errorMessage ? nlohmann::ordered_json(*errorMessage) : nlohmann::ordered_json();
    // ordered_json keeps insertion order, so the three fixed keys come first: id "X" with payload
    // {"Gold":10} gives {"Id":"X","ResultCode":"Success","ErrorMessage":null,"Gold":10}. A payload
    // key named like a fixed one replaces its value in place, and a payload that is no object adds
    // nothing.
    if (payload.is_object()) {
        for (auto it = payload.begin(); it != payload.end(); ++it) {
            envelope[it.key()] = it.value();
        }
    }
    return envelope;
}

FakeGameServer::Reply FakeGameServer::Envelope(std::string_view id, const nlohmann::ordered_json& payload,
                                               std::string_view resultCode, std::optional<std::string> errorMessage,
                                               int status) {
    return Reply::Json(EnvelopeJson(id, payload, resultCode, std::move(errorMessage)).dump(), status);
}

FakeGameServer::Reply FakeGameServer::Batch(const std::vector<nlohmann::ordered_json>& envelopes, int status) {
    nlohmann::ordered_json batch = EnvelopeJson("CommonResponse");
    // Created before the loop so that a batch of no envelopes still carries "responseList":[]. The
    // outer ResultCode stays "Success" whatever the envelopes hold.
    batch["responseList"] = nlohmann::ordered_json::array();
    for (const nlohmann::ordered_json& envelope : envelopes) {
        batch["responseList"].push_back(envelope);
    }
    return Reply::Json(batch.dump(), status);
}

FakeGameServer::Reply FakeGameServer::Json(std::string text, int status) {
    return Reply::Json(std::move(text), status);
}

FakeGameServer::Reply FakeGameServer::Status(int status, std::string body) {
    Reply reply;
    reply.Status = status;
    reply.Headers.emplace_back("Content-Type", "text/plain");
    reply.Body = std::move(body);
    return reply;
}

FakeGameServer::Reply FakeGameServer::WithHeader(Reply reply, std::string name, std::string value) {
    reply.Headers.emplace_back(std::move(name), std::move(value));
    return reply;
}

FakeGameServer::Reply FakeGameServer::Delayed(Reply reply, std::chrono::milliseconds delay) {
    reply.Delay = delay;
    return reply;
}

FakeGameServer::Reply FakeGameServer::Held(Reply reply) {
    reply.Hold = true;
    return reply;
}

FakeGameServer::Reply FakeGameServer::Dropped() {
    Reply reply;
    reply.Drop = true;
    return reply;
}

FakeGameServer::Reply FakeGameServer::Truncated(Reply reply, std::size_t bytes) {
    // Cuts the body only: a 10-byte body with bytes = 4 is announced as 10 and ends after 4, which
    // the client sees as a broken transfer.
    reply.CloseAfter = bytes;
    return reply;
}

} // namespace testsupport
