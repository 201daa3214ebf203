/*
 * Downloads a JSON document over HTTP and turns it into a typed record, as coroutines tied to the
 * engine's main queue. The three getters share one path: Fetch sends the request and waits for the
 * answer or the deadline, then Read trims the body, rejects an empty one and parses the rest.
 * GetVersion also checks the client versions of both entries. These failures are thrown inside the
 * task as VersionLoadError.
 */
#include "net/VersionLoader.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/record/RecordJson.h"

#include <fmt/format.h>

#include <memory>
#include <string_view>

namespace {

// A plain GET: no header of the client's own, no time-out of the HTTP client's own.
engine::HttpRequest GetRequest(const std::string& url) {
    engine::HttpRequest request;
    request.Method = "GET";
    request.Url = url;
    return request;
}

const engine::Logger NetLog{"net"};

// Returns a view into the caller's buffer, so that buffer must outlive the result; text of blanks
// only gives an empty view.
std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The body read as the document; "<name> Null" for a body that holds none.
template <class Document> Document Read(const std::string& body, std::string_view name) {
    const std::string_view text = Trimmed(body);
    // Blanks are already gone here, so a body such as " null\r\n" is caught too.
    if (text.empty() || text == "null") {
        throw VersionLoadError(fmt::format("{} Null", name));
    }
    Document document;
    engine::Result<engine::ReadReport> read = engine::ReadJson(text, document, engine::ReadOptions{.Source = name});
    if (!read) {
        throw VersionLoadError(fmt::format("{} Null: {}", name, read.ErrorText()));
    }
    return document;
}

// An absent entry passes; only a present one needs a clientVersion that parses.
void CheckClientVersion(const std::optional<VersionInfo>& entry, std::string_view which) {
    if (entry && !ParseClientVersion(entry->clientVersion)) {
        throw VersionLoadError(
            fmt::format("VersionData: the {} clientVersion \"{}\" is not a number", which, entry->clientVersion));
    }
}

} // namespace

engine::Task<std::string> VersionLoader::Fetch(std::string url) {
    // One client per fetch: it lives as long as this routine, and going away aborts a transfer still running.
    auto client = std::make_unique<engine::HttpClient>(engine::Engine::Current().MainQueue());
    std::shared_ptr<engine::HttpExchange> exchange = client->Send(GetRequest(url));
    const double sent = engine::Time::RealtimeSinceStartupAsDouble();
    // Captures by value, so the predicate holds its own share of the exchange. Sent at 100.0, the
    // wait ends at the first poll from 110.0 on.
    auto answeredOrLate = [exchange, sent] {
        return exchange->IsDone() || engine::Time::RealtimeSinceStartupAsDouble() - sent >= TimeoutSeconds;
    };
    co_await engine::WaitUntil(answeredOrLate);
    // Tests completion, not the clock: an answer that is in when the wait ends is used even if the
    // deadline has passed as well.
    if (!exchange->IsDone()) {
        exchange->Abort();
        throw VersionLoadError(fmt::format("Request timeout: no answer from {} within {} s\n", url, TimeoutSeconds));
    }
    const engine::HttpResult& result = exchange->Result();
    if (!result.Succeeded()) {
        throw VersionLoadError(result.Error + "\n" + result.Body);
    }
    co_return result.Body;
}

engine::Task<VersionTimeInfo> VersionLoader::GetVersionTime(std::string url) {
    const std::string body = co_await Fetch(std::move(url));
    co_return Read<VersionTimeInfo>(body, "VersionTimeInfo");
}

engine::Task<VersionData> VersionLoader::GetVersion(std::string url) {
    const std::string body = co_await Fetch(std::move(url));
    VersionData document = Read<VersionData>(body, "VersionData");
    CheckClientVersion(document.live, "live");
    CheckClientVersion(document.review, "review");
    co_return document;
}

engine::Task<MaintenanceInfo> VersionLoader::GetMaintenance(std::string url) {
    const std::string body = co_await Fetch(std::move(url));
    co_return Read<MaintenanceInfo>(body, "MaintenanceInfo");
}
