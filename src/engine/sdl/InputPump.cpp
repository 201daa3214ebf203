/*
 * Drains SDL's event queue and passes what it finds to the engine (quit, focus, pause) and to the
 * current EventSystem (pointers, keys, text). Pump handles the waiting events in order and then
 * switches SDL's text input to match what the EventSystem asks for. Pointer positions are
 * converted from SDL's top-left origin to pixels counted from the bottom left. The focus, minimise
 * and finger flags carry state between events, so that repeated notifications and extra fingers
 * are filtered out.
 */
#include "engine/sdl/InputPump.h"

#include "engine/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/Window.h"

#include <SDL.h>

namespace engine::sdl {
namespace {

// The ranges are mapped by offset, which needs the letters, digits and function keys to be
// consecutive in KeyCode as they are in SDL: SDLK_c is two past SDLK_a and becomes KeyCode::A + 2.
// Keys without a counterpart give None, which Handle drops.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LGUI:
        return KeyCode::LeftCommand;
    case SDLK_RGUI:
        return KeyCode::RightCommand;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    default:
        return KeyCode::None;
    }
}

// Each KMOD mask covers the left and the right key, so left Ctrl with right Shift gives Control
// and Shift. Lock states such as Caps Lock are left out.
KeyModifiers ToModifiers(Uint16 mod) {
    KeyModifiers result = KeyModifiers::None;
    if (mod & KMOD_SHIFT) {
        result = result | KeyModifiers::Shift;
    }
    if (mod & KMOD_CTRL) {
        result = result | KeyModifiers::Control;
    }
    if (mod & KMOD_ALT) {
        result = result | KeyModifiers::Alt;
    }
    if (mod & KMOD_GUI) {
        result = result | KeyModifiers::Command;
    }
    return result;
}

// Held editing keys repeat; other keys report one press.
bool Repeats(KeyCode key) {
    switch (key) {
    case KeyCode::Backspace:
    case KeyCode::Delete:
    case KeyCode::LeftArrow:
    case KeyCode::RightArrow:
    case KeyCode::UpArrow:
    case KeyCode::DownArrow:
        return true;
    default:
        return false;
    }
}

} // namespace

InputPump::InputPump(Engine& engine, Window& window) : _engine(engine), _window(window) {
    // Desktop SDL starts with text input on; it follows the focused input field instead.
    SDL_StopTextInput();
}

InputPump::~InputPump() {
    if (_textInput) {
        SDL_StopTextInput();
    }
}

// Window units are scaled to pixels and y is flipped. With a scale of 2 and a pixel height of
// 1200, window point (50, 100) becomes (100, 1000).
Vector2 InputPump::ToScreen(float windowX, float windowY) const {
    const float x = windowX * _window.PixelScaleX();
    const float y = static_cast<float>(_window.PixelHeight()) - windowY * _window.PixelScaleY();
    return {x, y};
}

void InputPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event);
    }
    FollowTextInputRequest();
}

// SDL is called only when the wish changes, not on each pump. Having no event system counts as not
// wanting text, so text input is switched off if the system goes away.
void InputPump::FollowTextInputRequest() {
    EventSystem* events = EventSystem::Current();
    const bool wanted = events && events->TextInputActive();
    if (wanted == _textInput) {
        return;
    }
    _textInput = wanted;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void InputPump::HandleWindowEvent(const SDL_WindowEvent& event) {
    // SDL's queue is shared by all windows, so events of other windows are ignored.
    if (event.windowID != _window.Id()) {
        return;
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // The flag lets only real changes through, so a repeated notification does not reach the
        // engine twice.
        if (!_focused) {
            _focused = true;
            _engine.SendApplicationFocus(true);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (_focused) {
            _focused = false;
            // The finger's lift may never arrive once focus is gone; if the flag stayed set, each
            // later touch would be ignored as a second finger. Pointers are cancelled before the
            // engine hears of the loss, so its handlers run with no press pending from here.
            _fingerDown = false;
            if (EventSystem* events = EventSystem::Current()) {
                events->CancelPointers();
            }
            _engine.SendApplicationFocus(false);
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!_minimized) {
            _minimized = true;
            _engine.SendApplicationPause(true);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // A minimised window can come back either restored or maximised. Maximising a window that
        // was not minimised sends nothing.
        if (_minimized) {
            _minimized = false;
            _engine.SendApplicationPause(false);
        }
        break;
    default:
        break;
    }
}

// Quit and window events are dealt with first because they need no event system; the input events
// after them do.
void InputPump::Handle(const SDL_Event& event) {
    EventSystem* events = EventSystem::Current();
    switch (event.type) {
    case SDL_QUIT:
        // Further quit events are ignored once quitting has been requested.
        if (!_engine.QuitRequested()) {
            _engine.Quit();
        }
        return;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        return;
    default:
        break;
    }
    if (!events) {
        return;
    }
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // SDL can also report touches as mouse events under this id; they are skipped because the
        // finger cases below already deliver them. The added 0.5 aims at the middle of the pixel:
        // at scale 1 and height 600, the top row maps to 599.5 rather than 600, which is the edge
        // itself.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            events->PointerMove(ToScreen(event.motion.x + 0.5f, event.motion.y + 0.5f), EventSystem::MousePointerId);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Only the left button acts as a pointer; the others are dropped here and on release.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            events->PointerDown(ToScreen(event.button.x + 0.5f, event.button.y + 0.5f), EventSystem::MousePointerId);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            events->PointerUp(ToScreen(event.button.x + 0.5f, event.button.y + 0.5f), EventSystem::MousePointerId);
        }
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        int mx = 0, my = 0;
        // The position comes from the current mouse state, not from the wheel event.
        SDL_GetMouseState(&mx, &my);
        float dx = event.wheel.preciseX;
        float dy = event.wheel.preciseY;
        // SDL marks reversed ("natural") scrolling as flipped; negating both axes undoes it, so a
        // dy of 1 is passed on as -1.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            dx = -dx;
            dy = -dy;
        }
        events->Scroll(ToScreen(mx + 0.5f, my + 0.5f), {dx, dy});
        break;
    }
    case SDL_FINGERDOWN:
        // One pointer: a second finger is ignored until the first lifts.
        if (!_fingerDown) {
            // The finger's id is kept so that only its own motion and lift are followed. Touch
            // positions are fractions of the window, so they are scaled by the pixel size without
            // ToScreen: (0.25, 0.25) in 800 by 600 pixels gives (200, 450).
            _fingerDown = true;
            _finger = event.tfinger.fingerId;
            events->PointerDown(
                {event.tfinger.x * _window.PixelWidth(), (1.0f - event.tfinger.y) * _window.PixelHeight()}, 0);
        }
        break;
    case SDL_FINGERMOTION:
        if (_fingerDown && event.tfinger.fingerId == _finger) {
            events->PointerMove(
                {event.tfinger.x * _window.PixelWidth(), (1.0f - event.tfinger.y) * _window.PixelHeight()}, 0);
        }
        break;
    case SDL_FINGERUP:
        // Lifting another finger changes nothing. After a focus loss the flag is already clear, so
        // a late lift sends no PointerUp.
        if (_fingerDown && event.tfinger.fingerId == _finger) {
            _fingerDown = false;
            events->PointerUp(
                {event.tfinger.x * _window.PixelWidth(), (1.0f - event.tfinger.y) * _window.PixelHeight()}, 0);
        }
        break;
    case SDL_KEYDOWN: {
        const KeyCode key = ToKeyCode(event.key.keysym.sym);
        // Auto-repeat passes only for the keys Repeats accepts; holding Return, for example, gives
        // a single KeyDown.
        if (key != KeyCode::None && (!event.key.repeat || Repeats(key))) {
            events->KeyDown(key, ToModifiers(event.key.keysym.mod));
        }
        break;
    }
    case SDL_KEYUP: {
        const KeyCode key = ToKeyCode(event.key.keysym.sym);
        if (key != KeyCode::None) {
            events->KeyUp(key);
        }
        break;
    }
    case SDL_TEXTINPUT:
        // Typed characters arrive here as UTF-8 and separately from KeyDown, so layout and input
        // method are already applied.
        events->TextInput(event.text.text);
        break;
    case SDL_TEXTEDITING:
        // This is text still being composed in an input method, not yet committed.
        events->Composition(event.edit.text);
        break;
    case SDL_TEXTEDITING_EXT:
        if (event.editExt.text) {
            events->Composition(event.editExt.text);
            // SDL allocates this string for the receiver, who must free it, and only after
            // Composition has been given it.
            SDL_free(event.editExt.text);
        }
        break;
    default:
        break;
    }
}

} // namespace engine::sdl
