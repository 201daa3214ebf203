#pragma once
// The developer console: one plain object for the life of the client, with its command table and history. While
// it listens it receives every log line (on the thread that logs). The restart stops it listening; its commands
// and history stay.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace DC {

class DevConsole {
public:
    using Command = std::function<void(const std::vector<std::string>& arguments)>;

    // The one console, made on first use.
    static DevConsole& Instance();

    // Attaches the console's handler to the log.
    void Listen();
    // Detaches the handler, so that no more log lines arrive; harmless when it was never attached.
    void Shutdown();
    bool IsListening() const { return _subscription != 0; }

    std::map<std::string, Command>& Commands() { return _commands; }
    std::vector<std::string>& History() { return _history; }
    // The log lines received so far, oldest first.
    std::vector<std::string> ReceivedLines() const;

    DevConsole(const DevConsole&) = delete;
    DevConsole& operator=(const DevConsole&) = delete;

private:
    DevConsole() = default;

    std::map<std::string, Command> _commands;
    std::vector<std::string> _history;
    int _subscription = 0;
    mutable std::mutex _linesLock;
    std::vector<std::string> _lines;
};

} // namespace DC
