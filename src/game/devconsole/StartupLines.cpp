#include "game/devconsole/StartupLines.h"

#include "game/devconsole/DevConsole.h"

namespace DC {

void StartupLines::Step(bool settled) {
    if (_done || !settled) {
        return;
    }
    DevConsole& console = DevConsole::Instance();
    if (!console.GetDisplay()) {
        return;
    }
    for (const std::string& line : _lines) {
        console.ProcessCommand(line);
    }
    _done = true;
}

} // namespace DC
