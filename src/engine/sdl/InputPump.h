#pragma once
// Drains SDL's event queue once per frame (the backend's input hook, ahead of the event system):
//   quit -> Engine::Quit; focus gained/lost -> SendApplicationFocus; minimised/restored ->
//   SendApplicationPause; mouse (left button) and touch -> one pointer; wheel -> scroll; keys, text
//   input and IME composition -> the current event system (engine::EventSystem::Current()).
// Positions become screen pixels with (0, 0) at the bottom left, whatever the window's DPI scale.

#include "engine/Math.h"

#include <SDL_events.h>

#include <cstdint>

namespace engine {
class Engine;
} // namespace engine

namespace engine::sdl {

class Window;

class InputPump {
public:
    InputPump(Engine& engine, Window& window);
    ~InputPump();
    InputPump(const InputPump&) = delete;
    InputPump& operator=(const InputPump&) = delete;

    // Handles every queued SDL event, then follows the event system's request for text input.
    void Pump();
    // Handles one event (Pump calls it for each).
    void Handle(const SDL_Event& event);

    bool Focused() const { return _focused; }
    bool Minimized() const { return _minimized; }
    bool TextInputOn() const { return _textInput; }

    // Window coordinates (SDL's, y down) to screen pixels (y up).
    Vector2 ToScreen(float windowX, float windowY) const;

private:
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void FollowTextInputRequest();

    Engine& _engine;
    Window& _window;
    bool _focused = true;
    bool _minimized = false;
    bool _textInput = false;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
};

} // namespace engine::sdl
