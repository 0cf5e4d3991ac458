#pragma once
#include "engine/core/Affine2.h"
#include "engine/core/Vector.h"
#include "engine/erase/AlphaMask.h"
#include "engine/erase/Brush.h"
#include "engine/erase/PixelRect.h"

namespace eng {

// Erases one stamp of a brush from a mask. The stamp is placed in world units, so the
// same stroke cuts the same hole whatever the picture's resolution, rotation, scale or
// mirroring: `pixelToWorld` maps pixel coordinates of the mask (pixel (x, y) covers
// [x, x + 1) x [y, y + 1)) into the world, and a pixel is erased by the brush's strength
// at its centre.
//
// A stamp from `from` to `to` is the brush at `to`, swept back towards `from` over
// `stretch` times the distance: its two halves stay at the ends and its middle is drawn
// out between them, so a round brush cuts a channel of its full width. Equal points give
// the plain brush. Each pixel keeps (1 - strength) of its alpha, so soft edges of
// overlapping stamps erase a little more each time.
class MaskStamp {
public:
    // Returns the pixels that changed (empty when none did) and marks the mask changed
    // when any did.
    static PixelRect Apply(AlphaMask& mask, const Affine2& pixelToWorld, Vector2 from, Vector2 to, const Brush& brush);
};

} // namespace eng
