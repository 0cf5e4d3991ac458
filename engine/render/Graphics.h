#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Rect.h"
#include "engine/render/TextAnchor.h"

namespace eng {

class Texture;
class TextImage;

// One corner of drawn geometry: position in screen pixels (origin bottom-left, y up),
// texture coordinate with (0, 0) at the texture's lower-left and (1, 1) at its upper-right,
// and a colour that multiplies the texture (or is the colour, without one).
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// How Graphics::DrawText sets a text in a screen rectangle.
struct TextStyle {
    float fontSize = 24;  // screen pixels
    Color color = Color::White();
    // Where the block sits in the rectangle; its column also aligns the lines.
    TextAnchor anchor = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = false;  // break lines at the rectangle's width
};

// What world renderers and overlay passes (interface canvas, toasts, ad overlays) draw
// with, in screen pixels. The render system hands one to them during its frame; one SDL
// implementation draws to a window or, headless, to a software surface.
class Graphics {
public:
    Graphics();
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    virtual Vector2 ScreenSize() const = 0;
    // Triangles (three indices each) over the vertices; a null texture draws plain colour.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // Restricts drawing to the rectangle, intersected with the clip in force; pairs with PopClip.
    virtual void PushClip(Rect screenRect) = 0;
    virtual void PopClip() = 0;
    virtual std::optional<Rect> currentClip() const = 0;

    // A textured quad; corners go lower-left, lower-right, upper-right, upper-left of
    // the picture and meet the matching corners of the uv rectangle.
    void DrawQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Rect uv, Color color);
    void DrawTexture(const Texture* texture, Rect screenRect, Color color, Rect uv = {0, 0, 1, 1});
    void FillRect(Rect screenRect, Color color);
    // Lays out and draws a text in the rectangle; the drawn image is kept while the same
    // text keeps being drawn. Returns where the text block went.
    Rect DrawText(std::string_view text, const TextStyle& style, Rect screenRect);

    // Called by the render system once a frame ends: frees text images nobody drew for a while.
    void EndTextFrame();

private:
    struct CachedText;
    std::unordered_map<std::string, std::unique_ptr<CachedText>> m_texts;
    uint64_t m_textFrame = 0;
};

} // namespace eng
