#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Rect.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A text label in an interface rectangle. fontSize is in reference pixels; the alignment
// places the text block in the rectangle and lines up its lines. With Wrap, lines break at
// the rectangle's width (where the line breaker, if one is set, says, else at blanks and
// between CJK characters); with Truncate, lines that do not fit in its height are dropped
// (a rectangle lower than one line shows nothing). With bestFit (the default) a text that
// does not fit (a line wider than a wrapping rectangle, or more lines than a truncating one
// holds) is laid out smaller, down to minFontScale of its size, before anything is dropped.
//
// Layout goes through the render module's TextLayout, so what preferredWidth measures is
// what is drawn. The layout is redone when the text, size, spacing or rectangle changes;
// the picture is drawn at the size the text has on screen and again when the colour's red,
// green or blue change (colour emoji keep their colours); alpha, canvas groups and button
// tints only change the vertex colour.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    static void Describe(TypeBuilder<Text>& t);

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { m_horizontalOverflow = m; }
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { m_verticalOverflow = m; }
    bool bestFit() const { return m_bestFit; }
    void SetBestFit(bool on) { m_bestFit = on; }
    float minFontScale() const { return m_minFontScale; }
    void SetMinFontScale(float scale);
    // The size the text is laid out at: fontSize, or smaller where bestFit shrank it.
    float shownFontSize();

    // Where wrapped lines end, for every label: returns the text with a line break at the end of
    // each line no wider than maxWidth, `width` measuring one line at the label's size. Empty (the
    // default) leaves it to TextLayout. The game installs its own language rules here.
    using LineBreaker = std::function<std::string(std::string_view text, float maxWidth, const std::function<float(const std::string&)>& width)>;
    static void SetLineBreaker(LineBreaker breaker);

    // Width of the text on one line (without trailing blanks) and height of the text as
    // it wraps in the current rectangle, in reference pixels.
    float preferredWidth() const;
    float preferredHeight() const;
    // The lines as they are drawn in the current rectangle, in reference pixels.
    const TextLayout& layout();
    // Where the text block sits in the element's local space.
    Rect blockRect();

    // A thin bar after the last character, for the input field that shows its text here.
    void SetCaret(bool visible, Color color);
    bool caretVisible() const { return m_caretVisible; }

    void Draw(Graphics& g, float groupAlpha) override;

private:
    void EnsureLayout(Rect r);
    TextLayout LayOut(float fontSize, float wrapWidth) const;

    std::string m_text;
    float m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_bestFit = true;
    float m_minFontScale = 0.5f;
    bool m_caretVisible = false;
    Color m_caretColor = Color::Black();

    struct LayoutKey {
        std::string text;
        float fontSize = -1, lineSpacing = 0, wrapWidth = 0, maxHeight = 0, minScale = 1;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey m_layoutKey;
    TextLayout m_layout;
    uint64_t m_layoutVersion = 0;

    TextImage m_image;
    uint64_t m_imageLayoutVersion = 0;
    float m_imageScale = 0;
    Color32 m_imageColor;
    TextAnchor m_imageAlignment = TextAnchor::UpperLeft;
};

} // namespace eng
