#pragma once
#include <optional>
#include <string_view>

namespace eng {

// Keys the engine reports, named after what is printed on them rather than after a
// keyboard layout. Back is the phone's back button; it arrives as Escape, as it does on
// every platform the game targets, so code tests one key for both.
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Escape, Back = Escape,
    Return, Backspace, Tab, Space, Delete, Home, End,
    // The main keyboard's =/+ key: + is its shifted face on most layouts.
    Equals, Plus = Equals,
    Minus, KeypadPlus, KeypadMinus, KeypadEnter,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    VolumeUp, VolumeDown, Mute,
    Count
};

inline constexpr int KeyCount = static_cast<int>(Key::Count);

// Lower-case names as scripts write them ("up", "a", "digit1", "keypad-plus"); aliases
// such as "back" and "plus" parse to the key they share.
std::string_view KeyName(Key key);
std::optional<Key> ParseKey(std::string_view name);

} // namespace eng
