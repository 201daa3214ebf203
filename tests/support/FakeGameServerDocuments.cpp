/*
 * Sets the documents and archives as standing answers of the fake server and sends pushes through
 * a broker created on demand. The texts are copied into the replies, so a later change to a
 * ServedDocuments needs another ServeDocuments call.
 */
#include "support/FakeGameServerDocuments.h"

#include <fmt/format.h>

namespace testsupport {

void ServeDocuments(FakeGameServer& server, const ServedDocuments& documents) {
    // Doubled braces are literal ones to fmt, giving {"serverTime":"2026-05-01T10:00:00Z"} by
    // default; the time is inserted without JSON escaping.
    server.Answer("version/time", FakeGameServer::Json(fmt::format(R"({{"serverTime":"{}"}})", documents.ServerTime)));
    server.Answer("version/version/aos", FakeGameServer::Json(documents.Version));
    server.Answer("version/maintenance", FakeGameServer::Json(documents.Maintenance));
}

void ServeArchive(FakeGameServer& server, std::string_view path, std::string bytes) {
    FakeGameServer::Reply reply = FakeGameServer::Status(200, std::move(bytes));
    server.Answer(path, FakeGameServer::WithHeader(std::move(reply), "Content-Type", "application/zip"));
}

MosquittoBroker& FakeGameServerWithBroker::Broker() {
    if (!_broker) {
        _broker = std::make_unique<MosquittoBroker>();
    }
    return *_broker;
}

void FakeGameServerWithBroker::Publish(std::string_view topic, std::string_view text) {
    Broker().Publish(topic, text);
}

} // namespace testsupport
