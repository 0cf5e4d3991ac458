#pragma once
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

namespace eng {

// A picture for world renderers and interface images: pixels in main memory (see Texture
// for layout; other modules read and write them, the erase kit masks them) plus how they
// map to the world.
//
// Paths Resources loads as sprites (registered by RegisterRenderTypes):
//   "pics/cat.png"    PNG, JPEG through SDL2_image, 100 pixels per unit
//   "pics/cat.svg"    SVG through librsvg at its intrinsic size, 100 pixels per unit
//   "emoji:🐰"        the text drawn with the emoji font (fallback fonts for anything
//                     else) at 128 px, cropped to the glyph, 128 pixels per unit
//   "shape:NAME"      a white 128 x 128 shape, 128 pixels per unit (1 world unit), so a
//                     renderer's colour tints it. NAME is one of: circle, softcircle
//                     (radial fade, the default particle), square, rounded (square with
//                     round corners), triangle (pointing up), diamond, hexagon, ring,
//                     star (five points), heart
//   "shape:panel:W:H:R" a white W x H pixel rectangle with corners of radius R, for
//                     interface panels and buttons of any proportion
class Sprite : public Asset, public Texture {
public:
    Sprite() = default;
    // rgba: width * height * 4 bytes, bottom row first.
    Sprite(int width, int height, std::vector<uint8_t> rgba, float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});

    // Image pixels per world unit at scale 1.
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    void SetPixelsPerUnit(float ppu);
    // The point of the image placed at the renderer's position, (0, 0) lower-left to
    // (1, 1) upper-right.
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    // Width and height in world units at scale 1.
    Vector2 worldSize() const { return {width() / m_pixelsPerUnit, height() / m_pixelsPerUnit}; }

    // A separate copy of the pixels and settings (no asset path), for code that edits a
    // shared sprite for one object only.
    std::shared_ptr<Sprite> Clone() const;

private:
    float m_pixelsPerUnit = 100;
    Vector2 m_pivot{0.5f, 0.5f};
};

} // namespace eng
