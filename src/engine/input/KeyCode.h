#pragma once
// Keys and key events as the backend reports them. A key event carries either a key (a press) or
// text (what the key typed, already composed by the platform's text input); never both.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : std::uint16_t {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    KeypadEnter,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    LeftCommand,
    RightCommand,
    BackQuote,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count // number of codes, not a key
};

// Modifier keys held when a key event happened (bit set).
enum class KeyModifiers : std::uint8_t { None = 0, Shift = 1, Control = 2, Alt = 4, Command = 8 };

constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
    return static_cast<KeyModifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasModifier(KeyModifiers set, KeyModifiers flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

struct KeyEvent {
    KeyCode Key = KeyCode::None; // the key pressed; None for a text event
    KeyModifiers Modifiers = KeyModifiers::None;
    std::string Text; // UTF-8 text typed; empty for a key press

    bool IsText() const { return Key == KeyCode::None && !Text.empty(); }
    bool Shift() const { return HasModifier(Modifiers, KeyModifiers::Shift); }
    // Control, or Command on platforms that use it for editing shortcuts.
    bool Action() const {
        return HasModifier(Modifiers, KeyModifiers::Control) || HasModifier(Modifiers, KeyModifiers::Command);
    }
};

// "Return", "A", "UpArrow"...; "None" for codes without a name.
std::string_view KeyName(KeyCode key);

} // namespace engine
