/*
 * Computes the play screen's bands from the canvas's reference size and converts rectangles from
 * reference to screen pixels and from there to world space. Banner and bottom band stack up from y
 * 0 and the title hangs from the top, so Play shrinks when any of them grows.
 */
#include "game/ui/ScreenBands.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ads/UIBanner.h"

namespace ScreenBands {

float BannerBandHeight() { return UIBanner::ReservedHeight(); }

eng::Rect Banner() { return {0, 0, eng::Canvas::ReferenceSize().x, BannerBandHeight()}; }

eng::Rect Bottom() { return {0, BannerBandHeight(), eng::Canvas::ReferenceSize().x, BottomBandHeight}; }

eng::Rect Title() {
    eng::Vector2 size = eng::Canvas::ReferenceSize();
    // Inset on both sides: a 720 wide canvas leaves 720 - 252 = 468.
    return {TitleSideInset, size.y - TitleBandHeight, std::max(0.0f, size.x - 2 * TitleSideInset), TitleBandHeight};
}

eng::Rect Play() {
    eng::Vector2 size = eng::Canvas::ReferenceSize();
    float bottom = BannerBandHeight() + BottomBandHeight, top = size.y - TitleBandHeight;
    // On a canvas too short for the bands, top falls below bottom; the max then gives height 0,
    // not a negative one.
    return eng::Rect::MinMax(0, bottom, size.x, std::max(bottom, top));
}

eng::Rect ToScreen(eng::Rect r) {
    float s = eng::Canvas::ScaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

eng::Rect ToWorld(eng::Rect screen, const eng::Camera& camera) {
    // The corners are sorted below, so the result has no negative size whichever way the camera
    // maps them.
    eng::Vector3 a = camera.ScreenToWorldPoint({screen.xMin(), screen.yMin(), 0});
    eng::Vector3 b = camera.ScreenToWorldPoint({screen.xMax(), screen.yMax(), 0});
    return eng::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace ScreenBands
