/*
 * Turns quads, rectangles and text into vertex and index lists for DrawGeometry, which a subclass
 * supplies. FillRect goes through DrawTexture and that through DrawQuad, where the triangles are
 * built. DrawText takes the same path with an image kept in m_texts under a key made from the text
 * and its style. EndTextFrame advances the counter that dates those images and drops the stale
 * ones.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <cmath>

#include "engine/render/TextImage.h"

namespace eng {
namespace {
// About two seconds at 60 frames a second.
constexpr uint64_t TextCacheFrames = 120;
} // namespace

struct Graphics::CachedText {
    TextLayout layout;
    TextImage image;
    uint64_t lastUsed = 0;
};

// Defined here, where CachedText is complete: the map's unique_ptr needs the full type to delete
// an entry.
Graphics::Graphics() = default;
Graphics::~Graphics() = default;

void Graphics::DrawQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Rect uv, Color color) {
    // SDL's software triangle filler maps textures wrongly on very large triangles (a
    // full-screen picture came out sheared), so big textured quads go as a grid of tiles.
    constexpr float MaxTile = 256;
    int nu = 1, nv = 1;
    if (texture) {
        // The longer of two opposite edges sets the tile count, so a skewed quad is split finely
        // enough on both sides. An edge of 600 pixels gives ceil(600 / 256) = 3 tiles; the count
        // stops at 16, beyond which tiles grow past MaxTile.
        float edgeU = std::max(Vector2::Distance(corners[0], corners[1]), Vector2::Distance(corners[3], corners[2]));
        float edgeV = std::max(Vector2::Distance(corners[0], corners[3]), Vector2::Distance(corners[1], corners[2]));
        nu = std::clamp(static_cast<int>(std::ceil(edgeU / MaxTile)), 1, 16);
        nv = std::clamp(static_cast<int>(std::ceil(edgeV / MaxTile)), 1, 16);
    }
    if (nu == 1 && nv == 1) {
        const Vertex v[4] = {
            {corners[0], {uv.xMin(), uv.yMin()}, color},
            {corners[1], {uv.xMax(), uv.yMin()}, color},
            {corners[2], {uv.xMax(), uv.yMax()}, color},
            {corners[3], {uv.xMin(), uv.yMax()}, color},
        };
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        DrawGeometry(texture, v, indices);
        return;
    }
    std::vector<Vertex> v;
    v.reserve(static_cast<size_t>((nu + 1) * (nv + 1)));
    for (int j = 0; j <= nv; ++j) {
        float t = static_cast<float>(j) / nv;
        // Each row runs between points on the left and right edges, so the grid follows any four
        // corners, not just rectangles.
        Vector2 left = Vector2::Lerp(corners[0], corners[3], t), right = Vector2::Lerp(corners[1], corners[2], t);
        for (int i = 0; i <= nu; ++i) {
            float s = static_cast<float>(i) / nu;
            v.push_back({Vector2::Lerp(left, right, s), {uv.xMin() + uv.width * s, uv.yMin() + uv.height * t}, color});
        }
    }
    std::vector<int> idx;
    idx.reserve(static_cast<size_t>(6 * nu * nv));
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // A row holds nu + 1 vertices, so the vertex above a is a + nu + 1. With nu = 3, the
            // first tile uses 0, 1, 5 and 4.
            int a = j * (nu + 1) + i, b = a + 1, c = a + nu + 2, d = a + nu + 1;
            idx.insert(idx.end(), {a, b, c, a, c, d});
        }
    DrawGeometry(texture, v, idx);
}

void Graphics::DrawTexture(const Texture* texture, Rect r, Color color, Rect uv) {
    DrawQuad(texture, {Vector2{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}}, uv, color);
}

void Graphics::FillRect(Rect r, Color color) { DrawTexture(nullptr, r, color); }

Rect Graphics::DrawText(std::string_view text, const TextStyle& style, Rect rect) {
    if (text.empty() || style.fontSize <= 0) return {rect.x, rect.y, 0, 0};
    Color32 rgb = Color32::From(style.color);
    // Without wrapping the width is 0, which also keeps the rectangle's width out of the key, so
    // resizing it reuses the image.
    float wrap = style.wrap ? rect.width : 0.0f;
    TextAlignment alignment = AlignmentOf(style.anchor);
    std::string key(text);
    // Whatever changes the image must be in the key, or a stale image would be drawn. Alpha is
    // left out because it is applied when drawing, so a fading text keeps one entry.
    key += '\x1f';
    key += std::to_string(style.fontSize) + '|' + std::to_string(wrap) + '|' + std::to_string(style.lineSpacing) + '|' +
           std::to_string(static_cast<int>(alignment)) + '|' + std::to_string(rgb.r) + ',' + std::to_string(rgb.g) + ',' +
           std::to_string(rgb.b);
    auto& slot = m_texts[key];
    if (!slot) {
        slot = std::make_unique<CachedText>();
        slot->layout = TextLayout::Make(text, style.fontSize, style.lineSpacing, wrap);
        slot->image.Render(slot->layout, alignment, style.color);
    }
    slot->lastUsed = m_textFrame;
    Vector2 pivot = AnchorPivot(style.anchor);
    float w = static_cast<float>(slot->image.width()), h = static_cast<float>(slot->image.height());
    // Whole pixels keep glyphs as sharp as they were drawn.
    Rect placed{std::round(rect.x + (rect.width - w) * pivot.x), std::round(rect.y + (rect.height - h) * pivot.y), w, h};
    // White leaves the colour already in the image unchanged; only alpha is multiplied in here.
    if (!slot->image.empty()) DrawTexture(&slot->image, placed, {1, 1, 1, style.color.a});
    return placed;
}

void Graphics::EndTextFrame() {
    ++m_textFrame;
    // The map is swept on every 30th frame only, so an entry can outlive the limit a little: last
    // used at frame 10, it survives the sweep at 120 (age 110) and goes at 150 (age 140).
    if (m_textFrame % 30 != 0) return;
    std::erase_if(m_texts, [this](auto& entry) { return m_textFrame - entry.second->lastUsed > TextCacheFrames; });
}

} // namespace eng
