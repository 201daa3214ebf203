#include "LocalServer.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace localserver {

namespace {

using Json = nlohmann::ordered_json;

// Keys whose values are credentials: never written to the log.
constexpr std::string_view kSecretKeys[] = {"IdToken", "FcmToken", "AccessToken", "RefreshToken"};

std::int64_t ParseUserId(std::string_view text, std::int64_t fallback) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

Json Fill(const Json& value, const Json& scenario, std::int64_t userId, const std::string& now, int depth) {
    if (value.is_object()) {
        Json filled = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            filled[it.key()] = Fill(it.value(), scenario, userId, now, depth);
        }
        return filled;
    }
    if (value.is_array()) {
        Json filled = Json::array();
        for (const Json& element : value) {
            filled.push_back(Fill(element, scenario, userId, now, depth));
        }
        return filled;
    }
    if (!value.is_string()) {
        return value;
    }
    std::string text = value.get<std::string>();
    if (text == "$userId") {
        return userId;
    }
    if (text == "$profile") {
        // The profile may not name itself.
        return depth == 0 && scenario.contains("profile") ? Fill(scenario["profile"], scenario, userId, now, 1)
                                                          : Json(nullptr);
    }
    ReplaceAll(text, "$now", now);
    ReplaceAll(text, "$userId", std::to_string(userId));
    return text;
}

Json Masked(Json body) {
    if (body.is_object()) {
        for (auto it = body.begin(); it != body.end(); ++it) {
            bool secret = false;
            for (std::string_view key : kSecretKeys) {
                secret = secret || it.key() == key;
            }
            if (secret && !it.value().is_null()) {
                it.value() = "***";
            } else {
                it.value() = Masked(std::move(it.value()));
            }
        }
    } else if (body.is_array()) {
        for (Json& element : body) {
            element = Masked(std::move(element));
        }
    }
    return body;
}

} // namespace

LocalServer::LocalServer(Json scenario, int port, LineWriter writeLine)
    : _scenario(std::move(scenario)), _writeLine(std::move(writeLine)), _server(port) {
    _server.Http().SetFallback(
        [this](const testsupport::LoopbackHttpServer::Request& request) { return Answer(request); });
}

Json LocalServer::LoadScenario(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the scenario " + file.string());
    }
    std::stringstream text;
    text << in.rdbuf();
    Json scenario = Json::parse(text.str(), nullptr, false);
    if (scenario.is_discarded() || !scenario.is_object() || !scenario.contains("replies") ||
        !scenario["replies"].is_object()) {
        throw std::runtime_error("not a scenario (a JSON object with \"replies\"): " + file.string());
    }
    return scenario;
}

Json LocalServer::ForUser(const Json& scenario, std::int64_t userId) {
    const auto users = scenario.find("users");
    if (users == scenario.end() || !users->is_object()) {
        return scenario;
    }
    const auto entry = users->find(std::to_string(userId));
    if (entry == users->end() || !entry->is_object()) {
        return scenario;
    }
    Json effective = scenario;
    for (const char* part : {"profile", "replies"}) {
        const auto overlay = entry->find(part);
        if (overlay == entry->end() || !overlay->is_object()) {
            continue;
        }
        if (!effective[part].is_object()) {
            effective[part] = Json::object();
        }
        for (auto it = overlay->begin(); it != overlay->end(); ++it) {
            effective[part][it.key()] = it.value();
        }
    }
    return effective;
}

Json LocalServer::ReplyFor(const Json& scenario, std::string_view path, std::int64_t userId, const std::string& now) {
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    const Json& replies = scenario["replies"];
    const auto found = replies.find(std::string(path));
    if (found == replies.end()) {
        return nullptr;
    }
    return Fill(*found, scenario, userId, now, 0);
}

std::string LocalServer::LogLine(std::int64_t seq, const testsupport::LoopbackHttpServer::Request& request) {
    Json line = Json::object();
    line["seq"] = seq;
    line["method"] = request.Method;
    line["path"] = request.Path.starts_with('/') ? request.Path.substr(1) : request.Path;
    Json headers = Json::object();
    for (const char* name : {"content-type", "x-authorized-user-id"}) {
        if (const auto it = request.Headers.find(name); it != request.Headers.end()) {
            headers[name] = it->second;
        }
    }
    if (const auto it = request.Headers.find("authorization"); it != request.Headers.end()) {
        headers["authorization"] = it->second.starts_with("Bearer ") ? "Bearer ***" : "***";
    }
    line["headers"] = std::move(headers);
    if (request.Body.empty()) {
        line["body"] = nullptr;
    } else {
        Json body = Json::parse(request.Body, nullptr, false);
        line["body"] = body.is_discarded() ? Json(request.Body) : Masked(std::move(body));
    }
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string LocalServer::NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

testsupport::LoopbackHttpServer::Reply LocalServer::Answer(const testsupport::LoopbackHttpServer::Request& request) {
    const std::int64_t fallbackId = _scenario.value("userId", static_cast<std::int64_t>(0));
    const std::int64_t userId = ParseUserId(request.Header("x-authorized-user-id"), fallbackId);
    const Json reply = ReplyFor(ForUser(_scenario, userId), request.Path, userId, NowText());
    {
        std::lock_guard lock(_mutex);
        _writeLine(LogLine(++_seq, request));
    }
    if (reply.is_null()) {
        return testsupport::LoopbackHttpServer::Reply::Json(R"({"error":"no reply in the scenario for this path"})",
                                                            404);
    }
    return testsupport::LoopbackHttpServer::Reply::Json(reply.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace localserver
