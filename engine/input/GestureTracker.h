#pragma once
#include <functional>
#include <vector>

#include "engine/input/Finger.h"
#include "engine/input/InputState.h"
#include "engine/input/Swipe.h"

namespace eng {

// Turns each frame's input state into fingers and finished swipes. Touches are the
// fingers when there are any; otherwise the left mouse button is finger 0 and, while a
// Ctrl key is held with it, finger 1 mirrors it through the screen centre, so one mouse
// can pinch and play two-finger gestures.
class GestureTracker {
public:
    static constexpr int MouseFinger = 0;
    static constexpr int MirrorFinger = 1;

    using ToWorld = std::function<Vector3(Vector2)>;

    // Called by the input system once a frame, right after the frame's input is applied.
    void Update(const InputState& input, float now, Vector2 screenCentre, const ToWorld& toWorld);
    // The mirror finger follows the mouse finger: a press routed to blocking UI blocks both.
    void MarkBlocked(int fingerId);

    // Everything tracked this frame, blocked and lifted fingers included, in touch-down order.
    const std::vector<Finger>& fingers() const { return m_fingers; }
    const std::vector<Swipe>& swipes() const { return m_swipes; }

private:
    struct Contact {
        int id;
        Vector2 at;
        bool down;
        bool canceled;
    };
    Finger* Find(int id);
    void GatherContacts(const InputState& input, Vector2 screenCentre);

    std::vector<Finger> m_fingers;
    std::vector<Swipe> m_swipes;
    std::vector<Contact> m_contacts;
    bool m_fromMouse = true;
};

} // namespace eng
