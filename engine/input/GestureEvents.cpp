/*
 * Each frame, raises the fingers' average movement as screen and world events, then one event per
 * finished swipe.
 */
#include "engine/input/GestureEvents.h"

#include "engine/input/Gestures.h"

namespace eng {

void GestureEvents::Update() {
    std::vector<Finger> fingers = Gestures::Fingers();
    bool counted = requiredFingerCount <= 0 || static_cast<int>(fingers.size()) == requiredFingerCount;
    if (!fingers.empty() && counted) {
        Vector2 screen = Gestures::ScreenDelta(fingers);
        if (screen != Vector2{}) onDelta.Invoke(screen);
        Vector3 world = Gestures::WorldDelta(fingers);
        if (world != Vector3{}) onWorldDelta.Invoke(world);
    }
    // Swipes sit outside the finger-count test, so they are raised whatever requiredFingerCount
    // says.
    for (const Swipe& s : Gestures::Swipes()) onSwipeEnd.Invoke(s.WorldDelta());
}

} // namespace eng
