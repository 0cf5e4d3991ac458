#pragma once
#include "engine/core/Vector.h"

namespace eng {

// A finger's path from touch-down to lift, reported in the frame it lifted. Every lift
// of a finger the gesture kit follows is a swipe end; callers that want a flick rather
// than a pan judge the distance and duration themselves.
struct Swipe {
    int fingerId = 0;
    Vector2 startScreen, endScreen;
    Vector3 startWorld, endWorld;
    float duration = 0; // unscaled seconds

    Vector2 ScreenDelta() const { return endScreen - startScreen; }
    Vector3 WorldDelta() const { return endWorld - startWorld; }
};

} // namespace eng
