/*
 * Each update matches the frame's contacts to the tracked fingers by id, then builds swipes from
 * those that lifted. The finger list persists between frames, while contacts and swipes are
 * rebuilt. MarkBlocked affects only fingers that Update has already added.
 */
#include "engine/input/GestureTracker.h"

#include <algorithm>

namespace eng {

Finger* GestureTracker::Find(int id) {
    for (auto& f : m_fingers)
        if (f.id == id) return &f;
    return nullptr;
}

void GestureTracker::GatherContacts(const InputState& input, Vector2 screenCentre) {
    m_contacts.clear();
    m_fromMouse = input.touchCount() == 0;
    if (!m_fromMouse) {
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& t = input.touch(i);
            bool canceled = t.phase == TouchPhase::Canceled;
            m_contacts.push_back({t.fingerId, t.position, !canceled && t.phase != TouchPhase::Ended, canceled});
        }
        return;
    }
    bool held = input.ButtonHeld(0);
    Vector2 at = input.pointerPosition();
    // The release frame still yields a contact, with down false, so the finger lifts at the
    // release point.
    if (held || input.ButtonUp(0)) m_contacts.push_back({MouseFinger, at, held, false});
    // Point reflection: centre (360, 640) and mouse (100, 200) give (620, 1080).
    Vector2 mirror = screenCentre * 2 - at;
    bool ctrl = input.KeyHeld(Key::LeftCtrl) || input.KeyHeld(Key::RightCtrl);
    if (held && ctrl) m_contacts.push_back({MirrorFinger, mirror, true, false});
    else if (Find(MirrorFinger)) m_contacts.push_back({MirrorFinger, mirror, false, false});
}

void GestureTracker::Update(const InputState& input, float now, Vector2 screenCentre, const ToWorld& toWorld) {
    // Lifted fingers go first, so a new press with the same id becomes a fresh finger with its own
    // start point and time.
    std::erase_if(m_fingers, [](const Finger& f) { return f.lifted; });
    for (auto& f : m_fingers) {
        f.lastScreen = f.screen;
        f.began = false;
    }
    m_swipes.clear();
    GatherContacts(input, screenCentre);

    // A finger whose source went away (touches took over from the mouse) lifts where it was.
    for (auto& f : m_fingers) {
        bool present = std::any_of(m_contacts.begin(), m_contacts.end(), [&](const Contact& c) { return c.id == f.id; });
        // canceled stays false here, so an unblocked finger that lifts this way still yields a
        // swipe.
        if (!present) f.lifted = true;
    }
    for (const Contact& c : m_contacts) {
        if (Finger* f = Find(c.id)) {
            f->screen = c.at;
            if (!c.down) {
                f->lifted = true;
                f->canceled = c.canceled;
            }
            continue;
        }
        if (!c.down) continue;
        Finger added;
        added.id = c.id;
        added.startScreen = added.lastScreen = added.screen = c.at;
        added.startTime = now;
        added.began = true;
        // Ctrl may be pressed long after the mouse press was blocked, so a late mirror inherits
        // the flag. The mouse contact is gathered before the mirror, so the mouse finger is
        // already listed even when both begin in one frame.
        if (m_fromMouse && c.id == MirrorFinger)
            if (const Finger* mouse = Find(MouseFinger)) added.blocked = mouse->blocked;
        m_fingers.push_back(added);
    }
    // Runs after both ways of lifting. Both end points are converted now, with the conversion in
    // force at the lift.
    for (const Finger& f : m_fingers) {
        if (!f.lifted || f.canceled || f.blocked) continue;
        m_swipes.push_back({f.id, f.startScreen, f.screen, toWorld(f.startScreen), toWorld(f.screen), now - f.startTime});
    }
}

void GestureTracker::MarkBlocked(int fingerId) {
    if (Finger* f = Find(fingerId)) f->blocked = true;
    if (m_fromMouse && fingerId == MouseFinger)
        if (Finger* mirror = Find(MirrorFinger)) mirror->blocked = true;
}

} // namespace eng
