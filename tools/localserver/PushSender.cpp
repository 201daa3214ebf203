/*
 * Holds timed messages and hands each to the MQTT library once it is due. The library's network
 * thread keeps _connected and _brokerError current through callbacks, while the sender's own
 * thread picks the earliest item, sends it and logs the result. Schedule only appends under _mutex
 * and wakes that thread through _changed.
 */
#include "PushSender.h"

#include <mosquitto.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace localserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kKeepAliveSeconds = 60;
constexpr int kQos = 1;
// How long a due push waits for a broker that is still being reached.
constexpr std::chrono::seconds kConnectWait{2};

} // namespace

PushSender::PushSender(int brokerPort, LineWriter writeLine) : _writeLine(std::move(writeLine)) {
    if (brokerPort > 0) {
        static std::once_flag once;
        std::call_once(once, [] { mosquitto_lib_init(); });
        // With a null id the library makes one up, which it allows only for a clean session
        // (true).
        _broker = mosquitto_new(nullptr, true, this);
    }
    if (_broker) {
        mosquitto_connect_callback_set(_broker, [](mosquitto*, void* self, int rc) {
            auto* sender = static_cast<PushSender*>(self);
            {
                std::lock_guard lock(sender->_mutex);
                sender->_connected = rc == 0;
                sender->_brokerError = rc == 0 ? std::string() : mosquitto_connack_string(rc);
            }
            sender->_changed.notify_all();
        });
        mosquitto_disconnect_callback_set(_broker, [](mosquitto*, void* self, int rc) {
            auto* sender = static_cast<PushSender*>(self);
            std::lock_guard lock(sender->_mutex);
            sender->_connected = false;
            sender->_brokerError = rc == 0 ? "the broker connection closed" : mosquitto_strerror(rc);
        });
        mosquitto_reconnect_delay_set(_broker, 1, 5, false);
        const int rc = mosquitto_connect_async(_broker, "127.0.0.1", brokerPort, kKeepAliveSeconds);
        if (rc != MOSQ_ERR_SUCCESS) {
            _brokerError = "the broker on port " + std::to_string(brokerPort) + ": " + mosquitto_strerror(rc);
        } else {
            // Set without the lock because neither thread runs yet; pushes report this text until
            // a callback replaces it.
            _brokerError = "the broker on port " + std::to_string(brokerPort) + " did not answer";
        }
        mosquitto_loop_start(_broker);
    } else {
        _brokerError = brokerPort > 0 ? "the MQTT library could not start" : "no broker (--broker not given)";
    }
    _thread = std::thread([this] { Run(); });
}

PushSender::~PushSender() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    // Joined before the broker is torn down, since Send uses _broker. Items still queued are
    // dropped, but one already taken still goes through Send.
    _thread.join();
    if (_broker) {
        mosquitto_disconnect(_broker);
        mosquitto_loop_stop(_broker, false);
        mosquitto_destroy(_broker);
    }
}

void PushSender::Schedule(double delaySeconds, std::string topic, std::string text) {
    {
        std::lock_guard lock(_mutex);
        const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(std::max(0.0, delaySeconds)));
        _items.push_back(Item{std::chrono::steady_clock::now() + delay, _order++, std::move(topic), std::move(text)});
    }
    _changed.notify_all();
}

void PushSender::Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_items.empty()) {
            _changed.wait(lock);
            continue;
        }
        const auto next = std::min_element(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
            return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order;
        });
        // A new push or a stop also ends this wait, and the list is then searched again: with one
        // push due at 12 s, another added at 11 s with a delay of 0.5 goes first.
        if (const auto due = next->Due; due > std::chrono::steady_clock::now()) {
            // A copy: the list may grow (and move) while this waits.
            _changed.wait_until(lock, due);
            continue;
        }
        // Copied and erased before the lock is given up, as Schedule may move the list. A failed
        // push is therefore not retried.
        const Item item = *next;
        _items.erase(next);
        // Each item waits anew: with no connection, three pushes due together are reported after
        // about 2, 4 and 6 seconds.
        if (_broker && !_connected) {
            _changed.wait_for(lock, kConnectWait, [this] { return _stopping || _connected.load(); });
        }
        // Send locks _mutex itself to read _brokerError, so holding it here would deadlock.
        lock.unlock();
        Send(item);
        lock.lock();
    }
}

void PushSender::Send(const Item& item) {
    if (_broker && _connected) {
        const int rc = mosquitto_publish(_broker, nullptr, item.Topic.c_str(), static_cast<int>(item.Text.size()),
                                         item.Text.data(), kQos, false);
        // Success means the library accepted the message, not that the broker has acknowledged it.
        if (rc == MOSQ_ERR_SUCCESS) {
            Report(item.Topic, true, {});
            return;
        }
        Report(item.Topic, false, std::string("publishing failed: ") + mosquitto_strerror(rc));
        return;
    }
    std::string why;
    {
        std::lock_guard lock(_mutex);
        why = _brokerError;
    }
    Report(item.Topic, false, why);
}

void PushSender::Report(const std::string& topic, bool sent, const std::string& why) {
    Json line = Json::object();
    line["push"] = topic;
    line["sent"] = sent;
    // _lastWhy is touched only on the sender's thread and needs no lock. A success clears it, so
    // the same reason is written again after the next failure.
    if (!sent && why != _lastWhy) {
        line["why"] = why;
        _lastWhy = why;
    }
    if (sent) {
        _lastWhy.clear();
    }
    // Invalid UTF-8 is replaced, as the default handler would throw and end the process from this
    // thread.
    _writeLine(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace localserver
