#pragma once
// A connection to an MQTT 3.1.1 broker as a component. Connecting never blocks the frame: the library runs on
// a network thread of this component, which only appends received messages to a list under one lock and sets
// two atomic flags; every frame the main thread swaps the lists and decodes what arrived, so every handler runs
// on the main thread. Destroying the component disconnects and joins the network thread before anything else
// of it goes.
//
// Settings are fields, given where the object is set up; the broker's credentials are never logged.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Log.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct mosquitto;
struct mosquitto_message;

// One message as the receive thread took it.
struct MqttMessage {
    std::string Topic;
    std::string Payload; // the payload bytes
};

// The library connection and its network thread; created on the main thread, used by one component.
class MqttConnection {
public:
    struct Callbacks {
        std::function<void(int rc)> Connected;                         // CONNACK arrived (0: accepted)
        std::function<void(int rc, const std::string& reason)> Closed; // the socket closed (rc 0: asked for)
        std::function<void(const mosquitto_message&)> Message;
    };

    // Nothing (with the reason in `error`) when the library refuses the settings.
    static std::unique_ptr<MqttConnection> Create(bool encrypted, std::string& error);
    ~MqttConnection();
    MqttConnection(const MqttConnection&) = delete;
    MqttConnection& operator=(const MqttConnection&) = delete;

    // Stops any earlier network thread, takes a fresh client id and starts connecting on a new network thread;
    // the outcome arrives through Callbacks (from that thread). False with the reason when it cannot start.
    bool StartConnect(const std::string& host, int port, const std::string& clientId, const std::string& userName,
                      const std::string& password, Callbacks callbacks, std::string& error);
    // Sends DISCONNECT, lets the thread flush it (at most `flushMs`), then stops and joins the thread.
    void Close(int flushMs = 500);
    // Stops and joins the network thread at once.
    void StopThread();
    void DetachCallbacks();

    int Subscribe(const std::string& topic, int qos);
    int Unsubscribe(const std::string& topic);
    int Publish(const std::string& topic, const std::string& payload, int qos, bool retain);

private:
    MqttConnection(mosquitto* handle, bool encrypted);
    bool Configure(const std::string& userName, const std::string& password, std::string& error);
    void Run();

    mosquitto* _handle = nullptr;
    bool _encrypted = false;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _running{false};
    std::mutex _callbackMutex;
    Callbacks _callbacks;
    std::mutex _exitMutex;
    std::condition_variable _exited;
};

class MqttConnectionClient : public engine::Component {
public:
    // ---- settings ----
    std::string brokerAddress = "127.0.0.1";
    int brokerPort = 1883;
    bool isEncrypted = false;
    int connectionDelay = 500;       // milliseconds before each attempt
    int timeoutOnConnection = 30000; // milliseconds an attempt may take
    bool autoConnect = false;
    std::string mqttUserName;
    std::string mqttPassword;
    // Each kind of failed attempt is logged once, as a warning, until a connection is made: a running client
    // that retries for as long as the broker is away writes no line per retry.
    bool reportFailuresOnce = false;

    // ---- state ----
    std::unique_ptr<MqttConnection> client;
    std::vector<MqttMessage> messageQueue1;
    std::vector<MqttMessage> messageQueue2;
    std::vector<MqttMessage>* frontMessageQueue = nullptr; // the receive thread appends here
    std::vector<MqttMessage>* backMessageQueue = nullptr;  // the main thread drains this one
    std::atomic<bool> mqttClientConnected{false};
    std::atomic<bool> mqttClientConnectionClosed{false};
    engine::Event<> ConnectionSucceeded;
    engine::Event<> ConnectionFailed;

    MqttConnectionClient();
    ~MqttConnectionClient() override;

    // Starts connecting unless the connection is up (the attempt runs as a routine of this component).
    virtual void Connect();
    // At the end of the frame: closes the connection and calls OnDisconnected.
    virtual void Disconnect();

    // Appends a message as the receive thread does (under the hand-over lock).
    void EnqueueReceived(std::string topic, std::string payload);
    // Swaps and decodes twice, then reports a close that the library saw.
    virtual void ProcessMqttEvents();

    // Whether an attempt is waiting or connecting.
    bool IsConnecting() const { return _connecting; }

protected:
    virtual void OnConnecting();
    virtual void OnConnected();
    virtual void OnConnectionFailed(const std::string& error);
    virtual void SubscribeTopics() {}
    virtual void UnsubscribeTopics() {}
    void OnApplicationQuit() override;
    void Awake() override;
    void Start() override;
    virtual void DecodeMessage(const std::string& topic, const std::string& payload);
    virtual void OnDisconnected();
    virtual void OnConnectionLost();
    void Update() override;
    void OnDestroy() override;

    // Clears the flag, unsubscribes and disconnects a connection that is up, detaches and forgets the client.
    void CloseConnection();
    // Logs a failure line at its level; with reportFailuresOnce as a warning, the first time of its kind only.
    void LogFailure(const std::string& line, engine::LogLevel level);

private:
    engine::Routine CoConnect();
    engine::Routine CoDisconnect();
    void Shutdown();

    struct Attempt;

    std::mutex _handOver;
    bool _connecting = false;
    std::set<std::string> _reportedFailures; // with reportFailuresOnce: the kinds logged since the last connection
};
