#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/InputEvent.h"

namespace eng {

// What one frame's input queries answer: buttons, keys and touches with their
// this-frame transitions, the pointer position and the frame's typed text.
//
// The input system calls BeginFrame once a frame, then Apply for each queued event in
// order, stopping at the first one Apply refuses. Apply refuses an event that would give
// a button, key or touch a second transition within the frame (a release after a press,
// a press after a release), so a press and release that arrive between two frames are
// seen as a press this frame and a release the next, never as a press nobody saw
// held. Stopping the whole queue there keeps every source's events in their order.
//
// The primary pointer (button 0) is the left mouse button or the first touch: whichever
// presses first owns it until it lets go, and the other's presses are ignored meanwhile.
class InputState {
public:
    static constexpr int MouseButtons = 3;

    void BeginFrame();
    // False when the event must wait for the next frame (see above). Events that make
    // no sense (a release of a button that is up, a move of an unknown finger) are
    // consumed without effect.
    bool Apply(const InputEvent& e);

    bool ButtonDown(int button) const { return Valid(button) && m_buttons[button].down; }
    bool ButtonHeld(int button) const { return Valid(button) && m_buttons[button].held; }
    bool ButtonUp(int button) const { return Valid(button) && m_buttons[button].up; }
    Vector2 pointerPosition() const { return m_pointer; }
    // The finger of the last press of the primary pointer: 0 for the mouse, else the touch's id.
    int pointerFinger() const { return m_pointerFinger; }

    bool KeyDown(Key key) const { return ValidKey(key) && m_keys[Index(key)].down; }
    bool KeyHeld(Key key) const { return ValidKey(key) && m_keys[Index(key)].held; }
    bool KeyUp(Key key) const { return ValidKey(key) && m_keys[Index(key)].up; }

    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& touch(int index) const { return m_touches[index].touch; }

    const std::string& text() const { return m_text; }
    // A focused text field took this frame's typing: no one else sees the text or the
    // key presses and releases (keys held stay held).
    void ConsumeTyping();

private:
    struct Flags {
        bool held = false, down = false, up = false;
        bool Changed() const { return down || up; }
    };
    struct TouchRecord {
        Touch touch;
        Vector2 framePosition; // where the frame started
        bool changed = false;  // began or ended this frame
    };
    enum class Owner { None, Mouse, Touch };

    static bool Valid(int button) { return button >= 0 && button < MouseButtons; }
    static bool ValidKey(Key key) { return key > Key::None && key < Key::Count; }
    static int Index(Key key) { return static_cast<int>(key); }

    bool ApplyMouseButton(const InputEvent& e);
    bool ApplyTouch(const InputEvent& e);
    bool ApplyKey(const InputEvent& e);
    TouchRecord* FindTouch(int fingerId);
    void MoveTouch(TouchRecord& t, Vector2 to);

    std::array<Flags, MouseButtons> m_buttons{};
    std::array<Flags, KeyCount> m_keys{};
    std::vector<TouchRecord> m_touches;
    Vector2 m_pointer;
    Owner m_owner = Owner::None;
    int m_primaryTouch = -1;
    int m_pointerFinger = 0;
    std::string m_text;
};

} // namespace eng
