#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextLayout.h"

namespace eng {

// Text in the world. fontSize is in reference pixels and characterSize scales it into
// the world at 100 reference pixels per unit: a line of fontSize 50 and characterSize 1
// is about half a unit high (before the transform's scale). The anchor is the point of
// the text block at the object's position; alignment lines up lines of unequal width.
//
// The layout is redone when the text or its size changes, and the picture is drawn at
// the size the text has on screen (in steps of about 9 %, so a scale animation redraws it
// only now and then) and again when the colour's red, green or blue change; alpha changes
// only the vertex colour.
class TextMesh : public Renderer {
public:
    static void Describe(TypeBuilder<TextMesh>& t);

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    float characterSize() const { return m_characterSize; }
    void SetCharacterSize(float size);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    TextAnchor anchor() const { return m_anchor; }
    void SetAnchor(TextAnchor a) { m_anchor = a; }
    TextAlignment alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment a);

    const TextLayout& layout() const;
    // The text block in the object's own space.
    Rect localBounds() const;
    // Where `part` is drawn, in the object's own space: its first whole appearance on one
    // line, as wide as its glyphs and as tall as that line. Nothing when no line holds it.
    std::optional<Rect> LocalBoundsOf(std::string_view part) const;

    Rect bounds() const override;
    bool HasContent() const override { return !layout().empty() && layout().width() > 0; }
    void Draw(Graphics& g, const Affine2& worldToScreen) override;

private:
    void MarkLayoutDirty() { m_layoutDirty = true; }

    std::string m_text;
    float m_fontSize = 32;
    float m_characterSize = 1;
    float m_lineSpacing = 1;
    Color m_color = Color::White();
    TextAnchor m_anchor = TextAnchor::UpperLeft;
    TextAlignment m_alignment = TextAlignment::Left;

    mutable TextLayout m_layout;
    mutable bool m_layoutDirty = true;
    TextImage m_image;
    float m_imageSize = 0;
    Color32 m_imageColor;
    TextAlignment m_imageAlignment = TextAlignment::Left;
    uint64_t m_imageLayoutVersion = 0;
    mutable uint64_t m_layoutVersion = 0;
};

} // namespace eng
