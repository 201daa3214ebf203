#pragma once
// What the console's tests share: the console core left as no test had used it, and the console window made from
// its template for the length of a test.

#include "game/devconsole/DebugOverlays.h"
#include "game/devconsole/DevConsole.h"
#include "game/devconsole/UIConsoleDisplay.h"
#include "game/devconsole/UIInitSceneObject.h"

#include "app/MainThreadDispatcher.h"

#include "engine/SceneObject.h"

namespace consoletest {

// The core is one object for the whole test program: shut down (no display, not listening), no history, and no
// other thread's line still waiting to be handed to the main thread.
inline void ResetConsole() {
    DC::DevConsole::Instance().Shutdown();
    DC::DevConsole::Instance().History().Clear();
    MainThreadDispatcher::Clear();
}

// The kept object "ConsoleCanvas" with its claiming host, hidden as the debug layer leaves it; destroyed with this
// object, so a test that stops early leaves no host claiming the console for the next one.
class ConsoleWindow {
public:
    ConsoleWindow() : _canvas(DC::UIInitSceneObject::CreateConsoleCanvas()) {}
    ~ConsoleWindow() {
        if (_canvas) {
            engine::DestroyImmediate(_canvas);
        }
    }
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    engine::SceneObject* Canvas() const { return _canvas; }
    DC::UIConsoleDisplay* View() const { return _canvas->GetComponentInChildren<DC::UIConsoleDisplay>(true); }
    // Shows the window as the debug toggle does (the window's template has the debug layer).
    void Show() const {
        if (auto* layer = _canvas->GetComponentInChildren<DC::UIDebugObject>(true)) {
            layer->Toggle();
        }
    }

private:
    engine::SceneObject* _canvas;
};

} // namespace consoletest
