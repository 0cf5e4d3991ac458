#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace eng {

class Sprite;

// The physics outline of a picture: closed paths around its solid pixels (alpha at least
// SolidAlpha), in the sprite's local units (pixels / pixelsPerUnit, measured from the
// pivot), ready for PolygonCollider2D paths. A level that swaps its figure's picture
// copies these outlines into the figure's polygon collider.
//
// The pixel boundary is followed exactly, then straightened to within `tolerance`
// pixels (Douglas-Peucker), so a traced disc matches the disc to about a pixel. One
// path per separate solid region, counter-clockwise; holes inside a region are filled
// (a collider path cannot cut holes) and dots under two square pixels are dropped.
class SpriteOutline {
public:
    static constexpr uint8_t SolidAlpha = 128;
    static constexpr float DefaultTolerance = 1.0f;

    // A view of alpha samples: width * height of them, `stride` bytes apart (4 for the
    // alpha of RGBA8 pixels starting at byte 3), bottom row first.
    struct AlphaImage {
        const uint8_t* alpha = nullptr;
        int width = 0;
        int height = 0;
        int stride = 1;
        uint8_t At(int x, int y) const { return alpha[(static_cast<size_t>(y) * width + x) * stride]; }
    };

    static std::vector<std::vector<Vector2>> Trace(const Sprite& sprite, float tolerance = DefaultTolerance);
    static std::vector<std::vector<Vector2>> Trace(const AlphaImage& image, float pixelsPerUnit, Vector2 pivot,
                                                   float tolerance = DefaultTolerance);
};

} // namespace eng
