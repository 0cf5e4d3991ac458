#pragma once
#include "engine/core/Color.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace eng {

// A laid-out text drawn into pixels, one pixel per layout pixel. Owners (TextMesh, the
// interface text, Graphics::DrawText) keep one and call Render only when the text, its
// size or its colour changed; the texture keeps its identity, so the backend updates its
// copy instead of making a new one.
class TextImage : public Texture {
public:
    // Draws every line, placed by alignment, in the colour's red, green and blue at full
    // opacity; the colour's alpha is left to the vertex colour at draw time, so fades do
    // not redraw. Colour emoji keep their own colours.
    void Render(const TextLayout& layout, TextAlignment alignment, Color color);
};

} // namespace eng
