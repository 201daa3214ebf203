/*
 * Runs an MQTT connection on a network thread of its own and brings its results to the engine's
 * main loop. MqttConnection wraps the mosquitto handle, the thread and the callbacks, which fire
 * on that thread. MqttConnectionClient starts an attempt in CoConnect and waits, frame by frame,
 * for a shared Attempt to be settled by those callbacks. Messages cross over through two swapped
 * queues and a lost connection through an atomic flag, both picked up in Update by
 * ProcessMqttEvents. Before the client object goes, callbacks are detached and the thread is
 * joined, since the callbacks refer to their owner.
 */
#include "net/MqttConnectionClient.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <mosquitto.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

namespace {

const engine::Logger MqttLog{"mqtt"};

constexpr int kKeepAliveSeconds = 60;
constexpr int kLoopTimeoutMs = 10;
// Lies apart from ClosedBeforeAck and from the broker's answer codes, so an unsettled attempt
// cannot be mistaken for an outcome.
constexpr int kPending = -1000;

void InitLibrary() {
    // The library must be initialised before the first handle is made; call_once does this once
    // however many connections are created.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

std::string LibraryError(int rc) {
    // This code means that the cause is in errno, which has to be read before another call
    // overwrites it.
    if (rc == MOSQ_ERR_ERRNO) {
        return std::strerror(errno);
    }
    return mosquitto_strerror(rc);
}

// A random (version 4) GUID as text.
std::string NewGuid() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::array<unsigned char, 16> bytes{};
    // Two 64-bit draws fill the 16 bytes, the lowest byte of each first.
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t value = generator();
        for (std::size_t b = 0; b < 8; ++b) {
            bytes[i + b] = static_cast<unsigned char>(value >> (8 * b));
        }
    }
    // Sets the version and variant bits: a byte 6 of 0xAB becomes 0x4B, and a byte 8 of 0xFF
    // becomes 0xBF. The other bits stay random.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual groups of 8-4-4-4-12 hex digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

} // namespace

// ---- MqttConnection ----------------------------------------------------------------------------------------

MqttConnection::MqttConnection(mosquitto* handle, bool encrypted) : _handle(handle), _encrypted(encrypted) {}

std::unique_ptr<MqttConnection> MqttConnection::Create(bool encrypted, std::string& error) {
    InitLibrary();
    // This client id is provisional, as StartConnect gives the handle a new one for each attempt.
    mosquitto* handle = mosquitto_new(NewGuid().c_str(), true, nullptr);
    if (!handle) {
        error = LibraryError(MOSQ_ERR_ERRNO);
        return nullptr;
    }
    // From here the object owns the handle, so a failing Configure below also frees it. The user
    // data is set afterwards because the object's address is not known earlier.
    std::unique_ptr<MqttConnection> connection(new MqttConnection(handle, encrypted));
    mosquitto_user_data_set(handle, connection.get());
    if (!connection->Configure({}, {}, error)) {
        return nullptr;
    }
    return connection;
}

MqttConnection::~MqttConnection() {
    // The order matters: first no callback can reach the owner any more, then the thread ends, and
    // only then is the handle freed that its loop was using.
    DetachCallbacks();
    StopThread();
    mosquitto_destroy(_handle);
}

// Runs at creation and again in StartConnect, because reinitialising the handle drops its options
// and callbacks.
bool MqttConnection::Configure(const std::string& userName, const std::string& password, std::string& error) {
    // Tells the library that its calls come from several threads: the loop runs on the network
    // thread while subscribing and publishing happen elsewhere.
    mosquitto_threaded_set(_handle, true);
    mosquitto_int_option(_handle, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    if (_encrypted) {
        // The system's certificate authorities, the peer verified, its host name checked.
        int rc = mosquitto_int_option(_handle, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
        if (rc == MOSQ_ERR_SUCCESS) {
            rc = mosquitto_tls_opts_set(_handle, 1, nullptr, nullptr);
        }
        if (rc == MOSQ_ERR_SUCCESS) {
            rc = mosquitto_tls_insecure_set(_handle, false);
        }
        if (rc != MOSQ_ERR_SUCCESS) {
            error = LibraryError(rc);
            return false;
        }
    }
    // With both empty no credentials are set and the connection is anonymous.
    if (!userName.empty() || !password.empty()) {
        const int rc = mosquitto_username_pw_set(_handle, userName.c_str(), password.c_str());
        if (rc != MOSQ_ERR_SUCCESS) {
            error = LibraryError(rc);
            return false;
        }
    }
    mosquitto_connect_callback_set(_handle, [](mosquitto*, void* self, int rc) {
        auto* connection = static_cast<MqttConnection*>(self);
        // The lock is held while the callback runs, so DetachCallbacks waits for one in progress,
        // and none starts after it returns.
        std::lock_guard lock(connection->_callbackMutex);
        if (connection->_callbacks.Connected) {
            connection->_callbacks.Connected(rc);
        }
    });
    mosquitto_disconnect_callback_set(_handle, [](mosquitto*, void* self, int rc) {
        auto* connection = static_cast<MqttConnection*>(self);
        std::lock_guard lock(connection->_callbackMutex);
        if (connection->_callbacks.Closed) {
            connection->_callbacks.Closed(rc, rc == MOSQ_ERR_SUCCESS ? std::string() : LibraryError(rc));
        }
    });
    mosquitto_message_callback_set(_handle, [](mosquitto*, void* self, const mosquitto_message* message) {
        auto* connection = static_cast<MqttConnection*>(self);
        std::lock_guard lock(connection->_callbackMutex);
        if (connection->_callbacks.Message && message) {
            connection->_callbacks.Message(*message);
        }
    });
    return true;
}

bool MqttConnection::StartConnect(const std::string& host, int port, const std::string& clientId,
                                  const std::string& userName, const std::string& password, Callbacks callbacks,
                                  std::string& error) {
    // The old loop must have ended before the handle is reinitialised under it.
    StopThread();
    int rc = mosquitto_reinitialise(_handle, clientId.c_str(), true, this);
    if (rc != MOSQ_ERR_SUCCESS) {
        error = LibraryError(rc);
        return false;
    }
    if (!Configure(userName, password, error)) {
        return false;
    }
    {
        std::lock_guard lock(_callbackMutex);
        _callbacks = std::move(callbacks);
    }
    // StopThread left the stop flag set; without this reset the new loop would end at once.
    // Running is set before the thread starts, so that Close cannot take a thread not yet under
    // way for a finished one.
    _stop = false;
    _running = true;
    // Host and port are captured by value because the caller's strings may be gone while the
    // thread still runs.
    _thread = std::thread([this, host, port] {
        int rc = mosquitto_connect_async(_handle, host.c_str(), port, kKeepAliveSeconds);
        bool closed = false;
        if (rc == MOSQ_ERR_SUCCESS) {
            while (!_stop) {
                // Waits at most about 10 ms for traffic, which bounds how long a stop request goes
                // unnoticed.
                rc = mosquitto_loop(_handle, kLoopTimeoutMs, 1);
                if (rc != MOSQ_ERR_SUCCESS) {
                    // The library reports a lost socket itself; a closed one ends with NO_CONN.
                    closed = true;
                    break;
                }
            }
        }
        // Reached with an error only when the connection could not be started. The library calls
        // no disconnect callback then, so the failure is reported from here.
        if (rc != MOSQ_ERR_SUCCESS && !closed) {
            const std::string reason = LibraryError(rc);
            std::lock_guard lock(_callbackMutex);
            if (_callbacks.Closed) {
                _callbacks.Closed(rc, reason);
            }
        }
        // Changed and announced under the mutex, so Close cannot miss the signal between testing
        // the flag and going to sleep.
        std::lock_guard lock(_exitMutex);
        _running = false;
        _exited.notify_all();
    });
    return true;
}

void MqttConnection::Close(int flushMs) {
    if (_thread.joinable()) {
        // The running loop still has to send the disconnect packet and pending output, so the
        // thread gets up to flushMs to end by itself before it is stopped.
        mosquitto_disconnect(_handle);
        std::unique_lock lock(_exitMutex);
        _exited.wait_for(lock, std::chrono::milliseconds(flushMs), [&] { return !_running.load(); });
    }
    StopThread();
}

void MqttConnection::StopThread() {
    // Also works when no thread was started. It must not be called from the network thread, which
    // cannot join itself.
    _stop = true;
    if (_thread.joinable()) {
        _thread.join();
    }
}

void MqttConnection::DetachCallbacks() {
    std::lock_guard lock(_callbackMutex);
    _callbacks = {};
}

int MqttConnection::Subscribe(const std::string& topic, int qos) {
    // Success means that the library accepted the request, not that the broker has granted it.
    return mosquitto_subscribe(_handle, nullptr, topic.c_str(), qos);
}

int MqttConnection::Unsubscribe(const std::string& topic) {
    return mosquitto_unsubscribe(_handle, nullptr, topic.c_str());
}

int MqttConnection::Publish(const std::string& topic, const std::string& payload, int qos, bool retain) {
    // Passes the length explicitly, so the payload may contain zero bytes.
    return mosquitto_publish(_handle, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), qos,
                             retain);
}

// ---- MqttConnectionClient ----------------------------------------------------------------------------------

// One connection attempt as the network thread reports it.
struct MqttConnectionClient::Attempt {
    static constexpr int Pending = kPending;
    static constexpr int ClosedBeforeAck = -1;

    std::atomic<int> Result{Pending};  // Pending, ClosedBeforeAck, or the broker's CONNACK code (0 accepted)
    std::atomic<bool> Attached{false}; // the main thread took the connection as up
    std::atomic<bool> ClosedEarly{false};
    std::mutex Mutex;
    std::string Error;

    void Settle(int result, std::string error) {
        std::lock_guard lock(Mutex);
        int expected = Pending;
        // The first outcome wins. If the broker refuses with code 5 and then closes the socket,
        // the later ClosedBeforeAck changes neither the code nor its text.
        if (Result.compare_exchange_strong(expected, result)) {
            Error = std::move(error);
        }
    }
    std::string ErrorText() {
        // Result becomes visible shortly before Error is written; taking the same mutex makes the
        // reader wait for the text.
        std::lock_guard lock(Mutex);
        return Error;
    }
};

MqttConnectionClient::MqttConnectionClient() {
    frontMessageQueue = &messageQueue1;
    backMessageQueue = &messageQueue2;
}

MqttConnectionClient::~MqttConnectionClient() {
    Shutdown();
}

void MqttConnectionClient::Awake() {
    std::lock_guard lock(_handOver);
    frontMessageQueue = &messageQueue1;
    backMessageQueue = &messageQueue2;
}

void MqttConnectionClient::Start() {
    if (autoConnect) {
        Connect();
    }
}

void MqttConnectionClient::Update() {
    ProcessMqttEvents();
}

void MqttConnectionClient::OnApplicationQuit() {
    CloseConnection();
}

void MqttConnectionClient::OnDestroy() {
    Shutdown();
}

void MqttConnectionClient::Shutdown() {
    CloseConnection();
}

void MqttConnectionClient::Connect() {
    // An established connection is kept. New broker settings take effect with the next attempt
    // after it has been closed.
    if (mqttClientConnected) {
        return;
    }
    StartRoutine("MqttConnect", CoConnect());
}

void MqttConnectionClient::Disconnect() {
    if (client) {
        StartRoutine("MqttDisconnect", CoDisconnect());
    }
}

engine::Routine MqttConnectionClient::CoDisconnect() {
    // Closing is put off to the end of the frame, so code still running in this frame can use the
    // client.
    co_await engine::EndOfFrame();
    CloseConnection();
    OnDisconnected();
}

engine::Routine MqttConnectionClient::CoConnect() {
    // Clears the flag on each way out of the routine, early returns included.
    struct ConnectingFlag {
        bool& Flag;
        explicit ConnectingFlag(bool& flag) : Flag(flag) { Flag = true; }
        ~ConnectingFlag() { Flag = false; }
    } connecting(_connecting);

    // The delay is given in milliseconds: 500 waits 0.5 s.
    co_await engine::WaitSecondsRealtime(connectionDelay / 1000.0);
    if (!client) {
        std::string error;
        client = MqttConnection::Create(isEncrypted, error);
        if (!client) {
            LogFailure(fmt::format("CONNECTION FAILED! {}", error), engine::LogLevel::Error);
            OnConnectionFailed(error);
            co_return;
        }
    }
    // Tested again because another attempt may have succeeded during the delay.
    if (mqttClientConnected) {
        co_return;
    }
    OnConnecting();
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();

    // Shared by the routine and the callbacks, so a callback that comes late still finds a living
    // object.
    auto attempt = std::make_shared<Attempt>();
    MqttConnection::Callbacks callbacks;
    callbacks.Connected = [attempt](int rc) {
        attempt->Settle(rc, rc == 0 ? std::string() : mosquitto_connack_string(rc));
    };
    callbacks.Closed = [this, attempt](int, const std::string& reason) {
        if (attempt->Attached) {
            // Runs on the network thread, so the loss is only flagged here and handled in Update.
            // CloseConnection clears mqttClientConnected first, which keeps a requested close from
            // counting as a loss.
            mqttClientConnectionClosed = mqttClientConnected.load();
            mqttClientConnected = false;
            return;
        }
        // The broker accepted, but the connection closed before the main thread took it over.
        // Settle cannot change the accepted result, so this flag carries the news.
        if (attempt->Result == 0) {
            attempt->ClosedEarly = true;
        }
        attempt->Settle(Attempt::ClosedBeforeAck, reason.empty() ? std::string("connection closed") : reason);
    };
    callbacks.Message = [this](const mosquitto_message& message) {
        // Topic and payload are copied because the library frees the message once the callback
        // returns.
        EnqueueReceived(message.topic ? message.topic : "",
                        std::string(static_cast<const char*>(message.payload),
                                    static_cast<std::size_t>(message.payloadlen > 0 ? message.payloadlen : 0)));
    };

    // Copied so that the failure lines below name the broker that was tried, even if the settings
    // change during the wait.
    const std::string address = brokerAddress;
    const int port = brokerPort;
    std::string error;
    if (!client->StartConnect(address, port, NewGuid(), mqttUserName, mqttPassword, std::move(callbacks), error)) {
        // Dropping the client makes the next attempt build a fresh handle.
        client.reset();
        LogFailure(fmt::format("Failed to connect to {}:{}:\n{}", address, port, error), engine::LogLevel::Error);
        OnConnectionFailed(error);
        co_return;
    }

    const double deadline = engine::Time::RealtimeSinceStartupAsDouble() + timeoutOnConnection / 1000.0;
    auto settled = [attempt, deadline] {
        // Polled by the engine, so the frame goes on while the network thread works. With a
        // timeout of 5000 the wait ends after 5 s at the latest, give or take a frame.
        return attempt->Result != Attempt::Pending || engine::Time::RealtimeSinceStartupAsDouble() >= deadline;
    };
    co_await engine::WaitUntil(settled);

    const int result = attempt->Result;
    if (result == 0) {
        attempt->Attached = true;
        if (!attempt->ClosedEarly) {
            mqttClientConnected = true;
            OnConnected();
            co_return;
        }
        OnConnectionFailed("CONNECTION FAILED!");
        co_return;
    }
    if (result == Attempt::Pending || result == Attempt::ClosedBeforeAck) {
        error = result == Attempt::Pending ? fmt::format("no answer within {} ms", timeoutOnConnection)
                                           : attempt->ErrorText();
        // After a timeout the network thread may still be trying. Detaching first keeps a late
        // answer away from this object; the reset then joins the thread.
        client->DetachCallbacks();
        client.reset();
        LogFailure(fmt::format("Failed to connect to {}:{}:\n{}", address, port, error), engine::LogLevel::Error);
        OnConnectionFailed(error);
        co_return;
    }
    // A refusal is an answer from a reachable broker, so the client object is kept and
    // StartConnect reinitialises it next time.
    LogFailure(fmt::format("The broker refused the connection: {}", attempt->ErrorText()), engine::LogLevel::Info);
    OnConnectionFailed("CONNECTION FAILED!");
}

void MqttConnectionClient::CloseConnection() {
    // Cleared before closing, so that the close is not reported as a lost connection. The old
    // value decides whether there is a session to unsubscribe and flush.
    const bool wasConnected = mqttClientConnected.exchange(false);
    if (!client) {
        return;
    }
    if (wasConnected) {
        UnsubscribeTopics();
        client->Close();
    }
    // Needed also for an unfinished attempt, whose callbacks still refer to this object. Later
    // calls find no client and return above.
    client->DetachCallbacks();
    client.reset();
}

void MqttConnectionClient::LogFailure(const std::string& line, engine::LogLevel level) {
    if (!reportFailuresOnce) {
        engine::Log::Write(level, MqttLog.Domain, line);
        return;
    }
    // Lines are compared by their full text: the same failure every 3 s is written once, a
    // different error gets its own line.
    if (_reportedFailures.insert(line).second) {
        MqttLog.Warning(line + " (said once until a connection is made)");
    }
}

void MqttConnectionClient::OnConnecting() {
    if (reportFailuresOnce && !_reportedFailures.empty()) {
        return; // a retry while the broker is away
    }
    MqttLog.Info(fmt::format("Connecting to broker on {}:{}...\n", brokerAddress, brokerPort));
}

void MqttConnectionClient::OnConnected() {
    // A success ends the silence, so the next outage is reported anew.
    _reportedFailures.clear();
    MqttLog.Info(fmt::format("Connected to {}:{}...\n", brokerAddress, brokerPort));
    // Comes before the event, so that listeners find the known topics already requested.
    SubscribeTopics();
    ConnectionSucceeded.Invoke();
}

void MqttConnectionClient::OnConnectionFailed(const std::string&) {
    if (!reportFailuresOnce) {
        // Otherwise the line of the failure's own kind, written once, stands for this one.
        MqttLog.Warning("Connection failed.");
    }
    ConnectionFailed.Invoke();
}

void MqttConnectionClient::OnDisconnected() {
    MqttLog.Info("Disconnected.");
}

void MqttConnectionClient::OnConnectionLost() {
    MqttLog.Warning("CONNECTION LOST!");
}

void MqttConnectionClient::DecodeMessage(const std::string&, const std::string&) {}

void MqttConnectionClient::EnqueueReceived(std::string topic, std::string payload) {
    // Called on the network thread. The lock covers just the append, so the main thread is hardly
    // held up.
    std::lock_guard lock(_handOver);
    frontMessageQueue->push_back(MqttMessage{std::move(topic), std::move(payload)});
}

void MqttConnectionClient::ProcessMqttEvents() {
    // The second pass takes what arrived during the first. If A and B are waiting and C comes in
    // while they are handled, C is still delivered in this frame; later arrivals wait for the next
    // Update.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<MqttMessage>* taken = nullptr;
        {
            std::lock_guard lock(_handOver);
            // After the swap the network thread fills the other, empty queue, so handlers run
            // without the lock and may take their time.
            std::swap(frontMessageQueue, backMessageQueue);
            taken = backMessageQueue;
        }
        for (const MqttMessage& message : *taken) {
            try {
                DecodeMessage(message.Topic, message.Payload);
            } catch (const std::exception& e) {
                MqttLog.Error(fmt::format("Message on {} failed: {}", message.Topic, e.what()));
            }
        }
        taken->clear();
    }
    // Tested after the queues, so messages already taken are delivered before the loss is
    // announced. The exchange makes each flagged loss count once.
    if (mqttClientConnectionClosed.exchange(false)) {
        OnConnectionLost();
    }
}
