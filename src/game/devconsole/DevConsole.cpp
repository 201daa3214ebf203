#include "game/devconsole/DevConsole.h"

#include "engine/Log.h"

namespace DC {

DevConsole& DevConsole::Instance() {
    // Never destroyed: a line logged while the program ends must not reach a console that has gone.
    static DevConsole* const console = new DevConsole();
    return *console;
}

void DevConsole::Listen() {
    if (_subscription != 0) {
        return;
    }
    _subscription = engine::Log::Subscribe([this](const engine::LogMessage& message) {
        std::lock_guard lock(_linesLock);
        _lines.push_back(message.Text);
    });
}

void DevConsole::Shutdown() {
    if (_subscription == 0) {
        return;
    }
    engine::Log::Unsubscribe(_subscription);
    _subscription = 0;
}

std::vector<std::string> DevConsole::ReceivedLines() const {
    std::lock_guard lock(_linesLock);
    return _lines;
}

} // namespace DC
