#pragma once
#include "engine/core/Vector.h"

namespace eng {

// A finger as the gesture kit tracks it, from the frame it touches down through the frame
// it lifts. Screen points are pixels, origin bottom left; world points go through the
// screen-to-world conversion of Input at the time they are asked for.
struct Finger {
    int id = 0;
    Vector2 startScreen; // where it touched down
    Vector2 lastScreen;  // where it was at the previous frame (its start, on its first frame)
    Vector2 screen;      // where it is now
    float startTime = 0; // unscaled time of the touch-down
    bool began = false;  // touched down this frame
    bool lifted = false; // lifted this frame, the last frame it is listed
    bool canceled = false;
    // Its press went to UI that blocks input: gestures and the erase tool leave it alone.
    bool blocked = false;

    Vector2 ScreenDelta() const { return screen - lastScreen; }
    Vector3 StartWorld() const;
    Vector3 LastWorld() const;
    Vector3 World() const;
    Vector3 WorldDelta() const { return World() - LastWorld(); }
    // Unscaled seconds since the touch-down.
    float Age() const;
};

} // namespace eng
