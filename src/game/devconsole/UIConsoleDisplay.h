#pragma once
// The console window's log view: the core's display. Every message written since the last clear is kept, oldest
// first; debug, warning and error lines carry their level's colour code. The view forgets itself in the core when
// destroyed. Main thread only.

#include "game/devconsole/DevConsole.h"

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace DC {

class UIConsoleDisplay : public engine::Component, public IDisplay {
public:
    static const TypeInfo& Type();
    static std::vector<Declaration> ConsoleCommands();
    // The cheat commands, declared on the log view (UIConsoleCheats.cpp).
    static std::vector<Declaration> CheatCommands();

    engine::Color colorDebug{0.62f, 0.86f, 1.0f, 1.0f};
    engine::Color colorWarning{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Color colorError{1.0f, 0.35f, 0.35f, 1.0f};

    void Write(std::string_view message) override;
    void WriteDebug(std::string_view message) override;
    void WriteWarning(std::string_view message) override;
    void WriteError(std::string_view message) override;
    // "display.clear" / "clear".
    void Clear() override;
    // "font.size": a whole number resizes the rows present now; anything else is ignored.
    void SetTextSize(std::string_view strSize);

    const std::vector<std::string>& LogList() const { return logList; }
    int FontSize() const { return _fontSize; }
    bool autoScroll = false;

    // RRGGBB in upper-case hexadecimal.
    static std::string ColorCode(const engine::Color& color);

protected:
    void OnDestroy() override;

private:
    const std::string& CodeDebug();
    const std::string& CodeWarning();
    const std::string& CodeError();

    std::vector<std::string> logList;
    bool needUpdate = false;
    int _fontSize = 30;
    std::string strColorCodeDebug, strColorCodeWarning, strColorCodeError;
};

} // namespace DC
