#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A stretch of one line drawn with one face of the FontLibrary.
struct TextRun {
    int face = 0;
    std::string text;
    float x = 0;      // from the line's start, pixels at the layout's size
    float width = 0;  // advance
};

struct TextLine {
    std::string text;
    std::vector<TextRun> runs;
    float width = 0;    // up to the last non-blank character: what alignment and bounds use
    float advance = 0;  // including trailing blanks, where a caret after them goes
    float ascent = 0;   // line box above the baseline
    float descent = 0;  // line box below the baseline (positive)
    float top = 0;      // from the top of the text block down to the line box
};

// Lines of UTF-8 text broken at "\n" (and, with a wrap width, at blanks and between CJK
// characters), split into runs by the face that has each character, and measured in
// pixels at a font size. World text (TextMesh), interface text and word wrapping measure
// through this, so they agree with what is drawn. Right-to-left text is laid out in
// logical order for now.
class TextLayout {
public:
    TextLayout() = default;
    // wrapWidth > 0 breaks lines wider than it; a single word wider than it keeps a line
    // of its own. lineSpacing multiplies the step from one line to the next.
    static TextLayout Make(std::string_view text, float fontSize, float lineSpacing = 1, float wrapWidth = 0);

    // Width of the widest line without trailing blanks, in pixels at fontSize.
    static float MeasureWidth(std::string_view text, float fontSize);
    // Width of a single line including trailing blanks (caret placement).
    static float MeasureAdvance(std::string_view text, float fontSize);

    // The same lines, breaks kept, measured at another size: for drawing crisply at the
    // size the text has on screen.
    TextLayout Resized(float fontSize) const;

    float fontSize() const { return m_fontSize; }
    float lineSpacing() const { return m_lineSpacing; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    bool empty() const { return m_lines.empty(); }
    const std::vector<TextLine>& lines() const { return m_lines; }

private:
    void Finish();
    float m_fontSize = 0;
    float m_lineSpacing = 1;
    float m_width = 0;
    float m_height = 0;
    std::vector<TextLine> m_lines;
};

} // namespace eng
