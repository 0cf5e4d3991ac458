#pragma once
#include <string>

#include "engine/core/Vector.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace eng {

// One change of input, as the SDL translation and injection queue it for the next
// frame. Positions are screen pixels, origin bottom left.
struct InputEvent {
    enum class Kind { MouseButton, MouseMove, Touch, Key, Text };
    Kind kind = Kind::MouseMove;
    Vector2 position;
    int button = 0; // 0 left, 1 right, 2 middle
    bool down = false;
    bool atPointer = false; // a button change wherever the pointer is by then
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Key key = Key::None;
    std::string text;

    static InputEvent MouseButton(int button, bool down, Vector2 at) {
        InputEvent e;
        e.kind = Kind::MouseButton;
        e.button = button;
        e.down = down;
        e.position = at;
        return e;
    }
    static InputEvent MouseButtonAtPointer(int button, bool down) {
        InputEvent e = MouseButton(button, down, {});
        e.atPointer = true;
        return e;
    }
    static InputEvent MouseMove(Vector2 to) {
        InputEvent e;
        e.kind = Kind::MouseMove;
        e.position = to;
        return e;
    }
    static InputEvent TouchAt(int fingerId, TouchPhase phase, Vector2 at) {
        InputEvent e;
        e.kind = Kind::Touch;
        e.fingerId = fingerId;
        e.phase = phase;
        e.position = at;
        return e;
    }
    static InputEvent KeyChange(Key key, bool down) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        e.down = down;
        return e;
    }
    static InputEvent Text(std::string utf8) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(utf8);
        return e;
    }
};

} // namespace eng
