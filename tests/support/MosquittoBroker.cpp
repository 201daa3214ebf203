/*
 * Runs mosquitto as a child process of the test and publishes to it. Construction picks a free
 * port, writes the configuration and launches, starting over with a new port if that one was
 * taken; Start launches again with the port and configuration already written. LaunchOnPort tells
 * ready, port taken and failed apart from the child's exit, the log and a trial connection. _pid
 * links the calls: positive from launch until the child is reaped, -1 otherwise. Publishing opens
 * one client connection per call and counts acknowledgements.
 */
#include "support/MosquittoBroker.h"

#include <mosquitto.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testsupport {
namespace {

constexpr const char* kBroker = "/usr/sbin/mosquitto";
constexpr const char* kPasswordTool = "/usr/bin/mosquitto_passwd";

// Binding port 0 makes the kernel choose a port, which getsockname reads back. The socket is
// closed again so the broker can bind the port, so it is known to be free only at that moment.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error("cannot open a socket to find a free port");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot bind a socket to find a free port");
    }
    const int port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

void RunTool(const std::vector<std::string>& arguments) {
    // The pointers refer to the caller's strings, which outlive the call. The array is filled
    // before the fork, leaving the child only execv and _exit to call.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("cannot fork for " + arguments.front());
    }
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Also catches a tool that could not be started: the child then exits with 127. A child ended
    // by a signal fails the WIFEXITED test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(arguments.front() + " failed");
    }
}

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

// One publishing connection: waits for the broker's acknowledgement of every message.
class Publisher {
public:
    Publisher(int port, const MosquittoBroker::Options& options) {
        InitLibrary();
        // A null id makes the library generate one, which it allows only with a clean session
        // (true). `this` comes back as the callback's `self`.
        _client = mosquitto_new(nullptr, true, this);
        if (!_client) {
            throw std::runtime_error("mosquitto_new failed");
        }
        // Runs on the library's network thread, hence the lock. At QoS 1 it fires when the
        // broker's acknowledgement arrives, not when the message is written.
        mosquitto_publish_callback_set(_client, [](mosquitto*, void* self, int) {
            auto* publisher = static_cast<Publisher*>(self);
            std::lock_guard lock(publisher->_mutex);
            ++publisher->_acknowledged;
            publisher->_changed.notify_all();
        });
        if (!options.UserName.empty()) {
            mosquitto_username_pw_set(_client, options.UserName.c_str(), options.Password.c_str());
        }
        const int rc = mosquitto_connect(_client, "127.0.0.1", port, 30);
        if (rc != MOSQ_ERR_SUCCESS) {
            // The destructor does not run when a constructor throws, so the client is released
            // here.
            mosquitto_destroy(_client);
            throw std::runtime_error(std::string("test publisher cannot connect: ") + mosquitto_strerror(rc));
        }
        mosquitto_loop_start(_client);
    }
    ~Publisher() {
        // The order matters: loop_stop without force waits for the network thread, which ends only
        // after a disconnect, and the client may be destroyed only once that thread is gone.
        mosquitto_disconnect(_client);
        mosquitto_loop_stop(_client, false);
        mosquitto_destroy(_client);
    }

    void Send(std::string_view topic, std::string_view text) {
        // Fewer in flight than the library's window (20): once it queues, a publish from this thread and an
        // acknowledgement on the network thread can both release the same queued message, and it is sent twice.
        WaitInFlightBelow(kWindow);
        const std::string topicText(topic);
        const int rc = mosquitto_publish(_client, nullptr, topicText.c_str(), static_cast<int>(text.size()),
                                         text.data(), 1, false);
        if (rc != MOSQ_ERR_SUCCESS) {
            throw std::runtime_error(std::string("test publish failed: ") + mosquitto_strerror(rc));
        }
        std::lock_guard lock(_mutex);
        // The acknowledgement can be counted before this line runs, so _sent - _acknowledged may
        // briefly be -1; the "below limit" test still holds then.
        ++_sent;
    }

    void WaitAcknowledged() { WaitInFlightBelow(1); }

private:
    // Send waits for at most 9 in flight and then adds one, so no more than 10 are ever
    // outstanding.
    static constexpr int kWindow = 10;

    // Waits (at most 10 s) until fewer than `limit` publishes wait for the broker's acknowledgement.
    void WaitInFlightBelow(int limit) {
        std::unique_lock lock(_mutex);
        if (!_changed.wait_for(lock, std::chrono::seconds(10), [&] { return _sent - _acknowledged < limit; })) {
            throw std::runtime_error("the broker did not acknowledge the test publishes");
        }
    }

    mosquitto* _client = nullptr;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _sent = 0;
    int _acknowledged = 0;
};

} // namespace

MosquittoBroker::MosquittoBroker() : MosquittoBroker(Options{}) {}

MosquittoBroker::MosquittoBroker(Options options) : _options(std::move(options)) {
    // The free port can be taken by another process before the broker binds it (parallel tests start brokers
    // of their own): another port is tried then.
    constexpr int Attempts = 5;
    // Only a taken port leads to another round; any other launch failure throws out of
    // LaunchOnPort. The configuration is rewritten each time because its listener line carries the
    // port.
    for (int attempt = 1;; ++attempt) {
        _port = FreePort();
        WriteConfig();
        if (LaunchOnPort() == Launch::Running) {
            return;
        }
        if (attempt == Attempts) {
            throw std::runtime_error("the test broker found every port it tried taken:\n" + LogText());
        }
    }
}

MosquittoBroker::~MosquittoBroker() {
    Stop();
}

void MosquittoBroker::WriteConfig() {
    std::ostringstream config;
    config << "listener " << _port << " 127.0.0.1\n";
    // Run as whoever runs the test (mosquitto started by root otherwise drops to a user that cannot read
    // the temporary folder).
    if (const passwd* user = ::getpwuid(::geteuid())) {
        config << "user " << user->pw_name << "\n";
    }
    // Nothing is kept on disk, so sessions and queued messages do not survive Stop and Start.
    config << "persistence false\n";
    config << "log_dest file " << (_folder / "broker.log").string() << "\n";
    config << "log_type all\n";
    config << "max_queued_messages 10000\n";
    // The user name alone decides: a password without one is ignored, here and in Publisher.
    if (_options.UserName.empty()) {
        config << "allow_anonymous true\n";
    } else {
        const std::string passwords = (_folder / "passwords").string();
        // The tool is run without its create option, so the password file must already exist.
        _folder.Write("passwords", "");
        RunTool({kPasswordTool, "-b", passwords, _options.UserName, _options.Password});
        config << "allow_anonymous false\n";
        config << "password_file " << passwords << "\n";
    }
    _folder.Write("broker.conf", config.str());
}

void MosquittoBroker::Start() {
    if (_pid > 0) {
        return;
    }
    if (LaunchOnPort() == Launch::PortTaken) {
        throw std::runtime_error("the test broker's port was taken while it was stopped:\n" + LogText());
    }
}

MosquittoBroker::Launch MosquittoBroker::LaunchOnPort() {
    // Only this launch's part of the log counts: a restart appends to the same file.
    const std::size_t logStart = LogText().size();
    // With 300 bytes logged before a restart, only what follows byte 300 is searched. Otherwise
    // the previous launch's " running" would pass for this one's, or an earlier "Address already
    // in use" would be blamed on the new port.
    const auto logOfThisLaunch = [&] {
        std::string text = LogText();
        return text.size() > logStart ? text.substr(logStart) : std::string();
    };
    const std::string configFile = (_folder / "broker.conf").string();
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("cannot fork for the test broker");
    }
    if (pid == 0) {
        ::execl(kBroker, kBroker, "-c", configFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    _pid = pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            // waitpid has reaped the child, so its id may be reused; clearing it keeps Stop from
            // signalling a stranger.
            _pid = -1;
            if (logOfThisLaunch().find("Address already in use") != std::string::npos) {
                return Launch::PortTaken;
            }
            throw std::runtime_error("the test broker exited at start:\n" + LogText());
        }
        // A connection alone could be another process's listener on the port; the broker logs "running"
        // once its own listener is open.
        if (logOfThisLaunch().find(" running") != std::string::npos && Accepts(_port)) {
            return Launch::Running;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Needed before the throw: when the constructor is the caller, no destructor follows to end
    // the child.
    Stop();
    throw std::runtime_error("the test broker did not accept connections within 10 s:\n" + LogText());
}

void MosquittoBroker::Stop() {
    if (_pid <= 0) {
        return;
    }
    ::kill(_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    // WNOHANG returns 0 while the child still runs. After SIGKILL the wait can block, since that
    // signal cannot be ignored.
    while (::waitpid(_pid, &status, WNOHANG) != _pid) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    _pid = -1;
}

void MosquittoBroker::Publish(std::string_view topic, std::string_view text) {
    PublishAll(topic, {std::string(text)});
}

void MosquittoBroker::PublishAll(std::string_view topic, const std::vector<std::string>& texts) {
    Publisher publisher(_port, _options);
    for (const std::string& text : texts) {
        publisher.Send(topic, text);
    }
    // Leaving earlier would disconnect the publisher with messages still unacknowledged.
    publisher.WaitAcknowledged();
}

// Gives an empty string while no log file exists, so the first launch starts its search at 0.
std::string MosquittoBroker::LogText() const {
    std::ifstream in(_folder / "broker.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testsupport
