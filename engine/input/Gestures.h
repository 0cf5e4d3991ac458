#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/Finger.h"
#include "engine/input/Swipe.h"

namespace eng {

// The touch-gesture kit of the running engine. Fingers come from the touches, or on a
// desktop from the left mouse button (finger 0) and, while Ctrl is held with it, a mirror
// finger reflected through the screen centre (finger 1). The kit updates once a frame in
// the input hook; a finger whose press went to blocking UI is left out of everything
// below from then on.
class Gestures {
public:
    static constexpr int MouseFinger = 0;
    static constexpr int MirrorFinger = 1;

    // The fingers on the screen this frame, in touch-down order: each is listed from
    // the frame it touches down through the frame it lifts (with `lifted` set then).
    static std::vector<Finger> Fingers();
    // Called by the pointer routing when it hands the press of this finger to blocking UI.
    static void MarkBlocked(int fingerId);
    // Whether a finger on the screen pressed on blocking UI; the erase tool asks this of
    // Input::pointerFingerId() before it stamps.
    static bool IsBlocked(int fingerId);

    // Spread of a set of fingers now against their spread where they touched down
    // (2 when two fingers moved twice as far apart); 1 for fewer than two fingers or no
    // starting spread.
    static float PinchFactor(std::span<const Finger> fingers);
    // The same against the previous frame: the step to multiply a scale by each frame.
    static float FramePinchFactor(std::span<const Finger> fingers);
    // Average movement of the fingers since the previous frame.
    static Vector2 ScreenDelta(std::span<const Finger> fingers);
    static Vector3 WorldDelta(std::span<const Finger> fingers);

    // Fingers lifted this frame (not cancelled, not blocked), start to end.
    static std::vector<Swipe> Swipes();

    // A handler called once a frame while any finger is on the screen, with Fingers();
    // after the input hooks (the pointer routing included) and before Start and Update.
    // Levels add theirs when they start and remove it when destroyed.
    using Handler = std::function<void(std::span<const Finger>)>;
    static int AddHandler(Handler fn);
    static void RemoveHandler(int id);
};

} // namespace eng
