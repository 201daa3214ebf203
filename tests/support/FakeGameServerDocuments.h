#pragma once
// What the fake game server serves besides the API: the build environment's three documents, the master-data
// archive, and pushes through a test broker.
//
//   testsupport::FakeGameServerWithBroker server;
//   ServerDefine::SetDocumentServer("Live", server.Http().Url());
//   testsupport::ServeDocuments(server, {.Maintenance = R"({"isBypass": true})"});
//   testsupport::ServeArchive(server, "tables/v3/table_data.zip", zipBytes);
//   server.Publish("kt/user/1234", envelopeText);           // starts the broker on first use

#include "support/FakeGameServer.h"
#include "support/MosquittoBroker.h"

#include <memory>
#include <string>
#include <string_view>

namespace testsupport {

struct ServedDocuments {
    std::string ServerTime = "2026-05-01T10:00:00Z";
    // The version document's text.
    std::string Version = R"({"live":{"clientVersion":"19","tableUrl":"https://cdn.test/tables","authUrl":"https://api.test/",)"
                          R"("tableVersion":"v1","bundleVersion":"1.0.0"}})";
    // The maintenance document's text: by default a window long past.
    std::string Maintenance = R"({"startTime":"2020-01-01T00:00:00Z","endTime":"2020-01-01T01:00:00Z",)"
                              R"("messages":[],"isBypass":false})";
};

// Answers "version/time", "version/version/aos" and "version/maintenance" with the documents, every time.
void ServeDocuments(FakeGameServer& server, const ServedDocuments& documents);
// Answers `path` with the bytes as "application/zip", every time.
void ServeArchive(FakeGameServer& server, std::string_view path, std::string bytes);

// The fake game server with a real broker for its pushes.
class FakeGameServerWithBroker : public FakeGameServer {
public:
    // The broker, started on first use.
    MosquittoBroker& Broker();
    // Publishes the text on the topic at QoS 1 and returns once the broker acknowledged it.
    void Publish(std::string_view topic, std::string_view text);

private:
    std::unique_ptr<MosquittoBroker> _broker;
};

} // namespace testsupport
