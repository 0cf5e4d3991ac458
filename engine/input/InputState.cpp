/*
 * Applies queued events to the buttons, keys, touches and text of one frame. BeginFrame clears the
 * last frame's transitions, then Apply passes each event to a handler; false leaves the state
 * unchanged so the same event can be tried again next frame. Mouse and touch share button 0 and
 * the pointer through m_owner, which a press claims and its release gives up.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace eng {

void InputState::BeginFrame() {
    for (auto& b : m_buttons) b.down = b.up = false;
    for (auto& k : m_keys) k.down = k.up = false;
    // Finished touches are kept until here so that queries can see their last phase for a frame.
    // Removing them also frees the finger id for a new Began.
    std::erase_if(m_touches, [](const TouchRecord& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : m_touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
        // Baseline for this frame's movement; MoveTouch measures from it.
        t.framePosition = t.touch.position;
        t.changed = false;
    }
    m_text.clear();
}

bool InputState::Apply(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::MouseButton: return ApplyMouseButton(e);
    case InputEvent::Kind::MouseMove:
        if (m_owner != Owner::Touch) m_pointer = e.position;
        return true;
    case InputEvent::Kind::Touch: return ApplyTouch(e);
    case InputEvent::Kind::Key: return ApplyKey(e);
    case InputEvent::Kind::Text: m_text += e.text; return true;
    }
    return true;
}

bool InputState::ApplyMouseButton(const InputEvent& e) {
    if (!Valid(e.button)) return true;
    bool primary = e.button == 0;
    // Consumed rather than refused, since a refusal would hold up the events queued behind it.
    if (primary && m_owner == Owner::Touch) return true;
    Flags& b = m_buttons[e.button];
    // Repeats are dropped before the transition test, so a second press of a held button does not
    // stall the queue.
    if (b.held == e.down) return true;
    // Press and release queued together: the press sets down, the release is refused here, and it
    // passes after the next BeginFrame. The pointer is still untouched at this point.
    if (b.Changed()) return false;
    if (!e.atPointer) m_pointer = e.position;
    b.held = e.down;
    (e.down ? b.down : b.up) = true;
    if (primary) m_owner = e.down ? Owner::Mouse : Owner::None;
    // Left alone on release, so the finger can still be asked for in the release frame.
    if (primary && e.down) m_pointerFinger = 0;
    return true;
}

InputState::TouchRecord* InputState::FindTouch(int fingerId) {
    for (auto& t : m_touches)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::MoveTouch(TouchRecord& t, Vector2 to) {
    t.touch.position = to;
    // Measured from the frame's start, not the last event: x going 10, 14, 20 within a frame gives
    // 10. Returning to the start counts as Stationary, and a touch that began this frame keeps
    // Began.
    t.touch.deltaPosition = to - t.framePosition;
    if (t.touch.phase == TouchPhase::Moved || t.touch.phase == TouchPhase::Stationary)
        t.touch.phase = to == t.framePosition ? TouchPhase::Stationary : TouchPhase::Moved;
    if (m_owner == Owner::Touch && m_primaryTouch == t.touch.fingerId) m_pointer = to;
}

bool InputState::ApplyTouch(const InputEvent& e) {
    TouchRecord* t = FindTouch(e.fingerId);
    bool ended = t && (t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled);
    switch (e.phase) {
    case TouchPhase::Began: {
        // The old record of this finger stays until BeginFrame, so the new contact has to wait for
        // it.
        if (ended) return false;
        // A second Began of a finger we already track is just where it is now.
        if (t) {
            MoveTouch(*t, e.position);
            return true;
        }
        // Only the touch that starts a fresh contact is the pointer, so the pointer never
        // jumps to a finger that joins while others are still down.
        bool othersDown = std::any_of(m_touches.begin(), m_touches.end(), [](const TouchRecord& r) {
            return r.touch.phase != TouchPhase::Ended && r.touch.phase != TouchPhase::Canceled;
        });
        bool takesPointer = m_owner == Owner::None && !othersDown;
        // The mouse may have released button 0 this frame, and a touch press would be its second
        // transition. Tested before the touch is added, so the retry does not find a half-applied
        // one.
        if (takesPointer && m_buttons[0].Changed()) return false;
        TouchRecord added;
        added.touch = {e.fingerId, e.position, {}, TouchPhase::Began};
        added.framePosition = e.position;
        added.changed = true;
        m_touches.push_back(added);
        if (takesPointer) {
            m_owner = Owner::Touch;
            m_primaryTouch = m_pointerFinger = e.fingerId;
            m_pointer = e.position;
            m_buttons[0].held = m_buttons[0].down = true;
        }
        return true;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (t && !ended) MoveTouch(*t, e.position);
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
        if (!t || ended) return true;
        // A touch that began this frame must be seen down before it may end.
        if (t->changed) return false;
        // Must run while the touch still owns the pointer, so that the pointer finishes at the
        // lift point.
        MoveTouch(*t, e.position);
        t->touch.phase = e.phase;
        t->changed = true;
        if (m_owner == Owner::Touch && m_primaryTouch == e.fingerId) {
            m_owner = Owner::None;
            m_primaryTouch = -1;
            m_buttons[0].held = false;
            m_buttons[0].up = true;
        }
        return true;
    }
    }
    return true;
}

bool InputState::ApplyKey(const InputEvent& e) {
    if (!ValidKey(e.key)) return true;
    Flags& k = m_keys[Index(e.key)];
    // Key repeats end here and raise no new KeyDown.
    if (k.held == e.down) return true;
    if (k.Changed()) return false;
    k.held = e.down;
    (e.down ? k.down : k.up) = true;
    return true;
}

void InputState::ConsumeTyping() {
    m_text.clear();
    // held is kept, so a later release is still recognised as a change.
    for (auto& k : m_keys) k.down = k.up = false;
}

} // namespace eng

