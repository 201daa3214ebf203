#pragma once
// The local server's pushes: messages published at QoS 1 through the broker on 127.0.0.1, each at its time, from
// a thread of its own so that a reply never waits for one. Every push writes one log line; a push that cannot go
// out (no broker given, the broker not reachable) says why once per reason.

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct mosquitto;

namespace localserver {

class PushSender {
public:
    // Called from the sender's own thread.
    using LineWriter = std::function<void(const std::string& line)>;

    // `brokerPort` 0: no broker; every push is logged as not sent.
    PushSender(int brokerPort, LineWriter writeLine);
    ~PushSender();
    PushSender(const PushSender&) = delete;
    PushSender& operator=(const PushSender&) = delete;

    // Publishes the text on the topic `delaySeconds` (wall clock) from now; pushes due together go in order.
    void Schedule(double delaySeconds, std::string topic, std::string text);

private:
    struct Item {
        std::chrono::steady_clock::time_point Due;
        std::uint64_t Order = 0;
        std::string Topic;
        std::string Text;
    };

    void Run();
    void Send(const Item& item);
    void Report(const std::string& topic, bool sent, const std::string& why);

    LineWriter _writeLine;
    mosquitto* _broker = nullptr;
    std::atomic<bool> _connected{false};
    std::string _lastWhy;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Item> _items;
    std::uint64_t _order = 0;
    std::string _brokerError; // the broker connection's last failure, under _mutex
    bool _stopping = false;
    std::thread _thread;
};

} // namespace localserver
