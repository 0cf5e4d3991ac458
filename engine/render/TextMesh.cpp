/*
 * Draws world text as one textured quad. Setters that change the measurements mark the layout
 * dirty, and layout() rebuilds it on the next use and raises a version number. Draw compares that
 * version, the raster size, the colour and the alignment with those of its current picture and
 * renders again only when one differs. Bounds come from the same layout, scaled to world units and
 * shifted by the anchor.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"

namespace eng {
namespace {
// World units per reference pixel.
constexpr float UnitsPerPixel = 0.01f;
constexpr float MinRasterSize = 2;
constexpr float MaxRasterSize = 512;
} // namespace

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Base<Renderer>()
        .Property<std::string>("text", &TextMesh::text, &TextMesh::SetText)
        .Property<float>("fontSize", &TextMesh::fontSize, &TextMesh::SetFontSize)
        .Property<float>("characterSize", &TextMesh::characterSize, &TextMesh::SetCharacterSize)
        .Property<float>("lineSpacing", &TextMesh::lineSpacing, &TextMesh::SetLineSpacing)
        .Field("color", &TextMesh::m_color)
        .Field("anchor", &TextMesh::m_anchor)
        .Property<TextAlignment>("alignment", &TextMesh::alignment, &TextMesh::SetAlignment);
}

void TextMesh::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    MarkLayoutDirty();
}

void TextMesh::SetFontSize(float size) {
    // Written as a negation so that NaN is caught as well as negative sizes.
    if (!(size >= 0)) {
        Log::Warning("TextMesh '", name(), "': font size ", size, " is read as 0");
        size = 0;
    }
    if (size == m_fontSize) return;
    m_fontSize = size;
    MarkLayoutDirty();
}

void TextMesh::SetCharacterSize(float size) {
    if (!(size >= 0)) {
        Log::Warning("TextMesh '", name(), "': character size ", size, " is read as 0");
        size = 0;
    }
    // The layout stays valid, because this size only scales it in the bounds and in Draw.
    m_characterSize = size;
}

void TextMesh::SetLineSpacing(float spacing) {
    if (spacing == m_lineSpacing) return;
    m_lineSpacing = spacing;
    MarkLayoutDirty();
}

// Line widths do not depend on alignment; Draw notices the change by comparing it with
// m_imageAlignment.
void TextMesh::SetAlignment(TextAlignment a) { m_alignment = a; }

const TextLayout& TextMesh::layout() const {
    if (m_layoutDirty) {
        m_layout = TextLayout::Make(m_text, m_fontSize, m_lineSpacing);
        m_layoutDirty = false;
        // Both versions start at 0, so the first layout gets 1 and the first Draw is sure to
        // render.
        ++m_layoutVersion;
    }
    return m_layout;
}

Rect TextMesh::localBounds() const {
    const TextLayout& l = layout();
    float k = m_characterSize * UnitsPerPixel;
    float w = l.width() * k, h = l.height() * k;
    Vector2 pivot = AnchorPivot(m_anchor);
    // UpperLeft has pivot (0, 1), which gives the corner (0, -h): the block hangs below the
    // object's position.
    return {-w * pivot.x, -h * pivot.y, w, h};
}

std::optional<Rect> TextMesh::LocalBoundsOf(std::string_view part) const {
    if (part.empty()) return std::nullopt;
    const TextLayout& l = layout();
    Rect block = localBounds();
    float k = m_characterSize * UnitsPerPixel;
    // Lines line up inside the block as the drawn picture lines them up.
    float align = m_alignment == TextAlignment::Left ? 0.0f : m_alignment == TextAlignment::Center ? 0.5f : 1.0f;
    for (const TextLine& line : l.lines()) {
        size_t at = line.text.find(part);
        if (at == std::string::npos) continue;
        // The text before the part is measured with its trailing blanks, or a part after a blank
        // would start too far left.
        float x = (l.width() - line.width) * align + TextLayout::MeasureAdvance(std::string_view(line.text).substr(0, at), l.fontSize());
        float w = TextLayout::MeasureWidth(part, l.fontSize());
        float h = line.ascent + line.descent;
        // The layout counts down from the top and local space counts up. With k 0.01, a line at
        // top 40 and 50 high has its lower edge 0.9 below the block's top.
        return Rect{block.xMin() + x * k, block.yMax() - (line.top + h) * k, w * k, h * k};
    }
    return std::nullopt;
}

Rect TextMesh::bounds() const {
    Rect local = localBounds();
    Affine2 m = transform()->LocalToWorld();
    Vector2 p = m.Apply(local.min());
    Rect r{p.x, p.y, 0, 0};
    // Under rotation each corner can become an extreme, so the box has to enclose all four.
    for (Vector2 c : {Vector2{local.xMax(), local.yMin()}, local.max(), Vector2{local.xMin(), local.yMax()}}) r = r.Encapsulate(m.Apply(c));
    return r;
}

void TextMesh::Draw(Graphics& g, const Affine2& worldToScreen) {
    if (!HasContent() || m_color.a <= 0 || m_characterSize <= 0) return;
    Affine2 m = worldToScreen * transform()->LocalToWorld();
    // Screen pixels per layout pixel, taken along the text's up direction.
    float screenScale = m.ApplyVector({0, m_characterSize * UnitsPerPixel}).Length();
    if (screenScale <= 0) return;
    // Rounds the scale to eighths of a power of two, so small changes reuse the picture: 1.5 has
    // log2 0.585, which rounds to 5/8 and gives about 1.54.
    float ratio = std::exp2(std::round(std::log2(screenScale) * 8) / 8);
    // Caps the size at four times the font size and at 512; beyond that the quad stretches the
    // picture. Font size 32 at ratio 8 asks for 256 and gets 128. The inner max keeps the upper
    // limit from falling below the lower one, which std::clamp requires.
    float rasterSize = std::clamp(m_fontSize * ratio, MinRasterSize, std::max(MinRasterSize, std::min(MaxRasterSize, m_fontSize * 4)));
    Color32 rgb = Color32::From({m_color.r, m_color.g, m_color.b, 1});
    // Has to come before the comparison, since layout() may raise m_layoutVersion.
    const TextLayout& l = layout();
    if (m_imageLayoutVersion != m_layoutVersion || rasterSize != m_imageSize || !(rgb == m_imageColor) ||
        m_imageAlignment != m_alignment) {
        if (rasterSize == l.fontSize()) m_image.Render(l, m_alignment, m_color);
        else m_image.Render(l.Resized(rasterSize), m_alignment, m_color);
        m_imageLayoutVersion = m_layoutVersion;
        m_imageSize = rasterSize;
        m_imageColor = rgb;
        m_imageAlignment = m_alignment;
    }
    if (m_image.empty()) return;
    Rect r = localBounds();
    // The quad takes its size from the layout, not from the image, so the raster size affects
    // sharpness only. Its vertex colour is white with the text's alpha, because the pixels already
    // hold the colour.
    g.DrawQuad(&m_image, {m.Apply(r.min()), m.Apply({r.xMax(), r.yMin()}), m.Apply(r.max()), m.Apply({r.xMin(), r.yMax()})},
               {0, 0, 1, 1}, {1, 1, 1, m_color.a});
}

} // namespace eng
