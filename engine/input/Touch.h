#pragma once
#include "engine/core/Vector.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on a touch screen as the frame sees it. A touch is listed from the frame it
// begins through the frame it ends or is cancelled.
struct Touch {
    int fingerId = -1;
    Vector2 position;      // screen pixels, origin bottom left
    Vector2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

} // namespace eng
