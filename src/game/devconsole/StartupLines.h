#pragma once
// The console lines given to the client when it starts (`--console LINE`, developer builds): once the first page
// has settled and the console is bound to its window, the console is opened and the lines run in order, each as
// if typed. Main thread only.

#include <string>
#include <vector>

namespace DC {

class StartupLines {
public:
    explicit StartupLines(std::vector<std::string> lines) : _lines(std::move(lines)) {}

    // Runs the lines once `settled` holds and the console has a window; afterwards does nothing.
    void Step(bool settled);
    bool Done() const { return _done; }

private:
    std::vector<std::string> _lines;
    bool _done = false;
};

} // namespace DC
