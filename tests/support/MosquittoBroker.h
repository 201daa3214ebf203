#pragma once
// A real MQTT broker for tests: /usr/sbin/mosquitto on a free port of 127.0.0.1, its configuration, password
// file and log in a temporary folder of its own. The constructor returns once the broker accepts connections;
// the destructor stops it by its process id. Publish sends from a client of the test's own at QoS 1.
//
//   testsupport::MosquittoBroker broker;                        // anonymous
//   testsupport::MosquittoBroker secured({.UserName = "u", .Password = "p"});
//   broker.Publish("kt/notice", R"({"Id":"..."})");
//   broker.Stop(); broker.Start();                              // the same port again

#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace testsupport {

class MosquittoBroker {
public:
    struct Options {
        // Both empty: anonymous clients are allowed. Otherwise only this user with this password.
        std::string UserName;
        std::string Password;
    };

    MosquittoBroker();
    explicit MosquittoBroker(Options options);
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    int Port() const { return _port; }
    std::string Host() const { return "127.0.0.1"; }
    bool Running() const { return _pid > 0; }

    // Starts the broker again on the same port (after Stop); throws when it does not accept within 10 s.
    void Start();
    // Stops the broker (SIGTERM, then SIGKILL after 5 s) and waits for it; nothing when it is not running.
    void Stop();

    // Publishes each text on the topic at QoS 1 from one connection, in order, and returns once the broker
    // has acknowledged them all; throws when it cannot.
    void Publish(std::string_view topic, std::string_view text);
    void PublishAll(std::string_view topic, const std::vector<std::string>& texts);

    // The broker's log so far (for a failing test's message).
    std::string LogText() const;

private:
    enum class Launch { Running, PortTaken };

    void WriteConfig();
    // Runs the broker and waits until it listens on _port, or has found the port taken by another process.
    Launch LaunchOnPort();

    Options _options;
    TempFolder _folder;
    int _port = 0;
    pid_t _pid = -1;
};

} // namespace testsupport
