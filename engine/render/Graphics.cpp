#include "engine/render/Graphics.h"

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

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

void Graphics::DrawQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Rect uv, Color color) {
    const Vertex v[4] = {
        {corners[0], {uv.xMin(), uv.yMin()}, color},
        {corners[1], {uv.xMax(), uv.yMin()}, color},
        {corners[2], {uv.xMax(), uv.yMax()}, color},
        {corners[3], {uv.xMin(), uv.yMax()}, color},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, indices);
}

void Graphics::DrawTexture(const Texture* texture, Rect r, Color color, Rect uv) {
    DrawQuad(texture, {Vector2{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}}, uv, color);
}

void Graphics::FillRect(Rect r, Color color) { DrawTexture(nullptr, r, color); }

Rect Graphics::DrawText(std::string_view text, const TextStyle& style, Rect rect) {
    if (text.empty() || style.fontSize <= 0) return {rect.x, rect.y, 0, 0};
    Color32 rgb = Color32::From(style.color);
    float wrap = style.wrap ? rect.width : 0.0f;
    TextAlignment alignment = AlignmentOf(style.anchor);
    std::string key(text);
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
    if (!slot->image.empty()) DrawTexture(&slot->image, placed, {1, 1, 1, style.color.a});
    return placed;
}

void Graphics::EndTextFrame() {
    ++m_textFrame;
    if (m_textFrame % 30 != 0) return;
    std::erase_if(m_texts, [this](auto& entry) { return m_textFrame - entry.second->lastUsed > TextCacheFrames; });
}

} // namespace eng
