#pragma once
#include "engine/core/Vector.h"

namespace eng {

// Which point of a text block sits at its position (world text) or in its rectangle
// (interface text).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// How lines of different widths line up inside the block.
enum class TextAlignment { Left, Center, Right };

// The anchor as a fraction of the block, (0, 0) lower-left to (1, 1) upper-right.
inline Vector2 AnchorPivot(TextAnchor a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

inline TextAlignment AlignmentOf(TextAnchor a) { return static_cast<TextAlignment>(static_cast<int>(a) % 3); }

} // namespace eng
