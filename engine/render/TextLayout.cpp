/*
 * Breaks UTF-8 text into lines, splits each line into runs of one face and measures them. Make
 * decodes the text, cuts it into paragraphs and, when wrapping, adds the pieces from Segments to a
 * line for as long as BuildLine finds that it fits. BuildLine chooses the faces and measures
 * through SDL_ttf, or by estimate when no font can be opened. Finish then stacks the lines, so it
 * has to run after the last line is added. Resized sends the stored lines through BuildLine again
 * without looking for new breaks.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"

namespace eng {
namespace {

// Without any font text still needs a size, so layouts and word wrap behave.
constexpr float EstimatedAdvance = 0.55f;
// Like the advance, a fraction of the font size: at size 20 an estimated line has ascent 19 and
// descent 6.
constexpr float EstimatedAscent = 0.95f;
constexpr float EstimatedDescent = 0.3f;

// Turns UTF-8 into codepoints and never fails; bytes it cannot read become U+FFFD. The bytes C3 A9
// give 3 from the lead byte, then (3 << 6) | 0x29 = 0xE9.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte tell how many continuation bytes follow; -1 marks a byte
        // that cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // A sequence cut off by the end of the text is rejected before its missing bytes are read.
        bool ok = extra >= 0 && i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Steps over a single byte only, so a valid character right after a broken sequence is
        // still found.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The reverse of Decode, without checks of its own: surrogates and values above 0x10FFFF have been
// replaced there. 0x20AC becomes E2 82 AC.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsBlank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

// Marks that belong to the character before them and must stay in its face: joiners,
// variation selectors, skin tones, keycaps, tags, combining accents.
bool IsAttached(char32_t cp) {
    return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) || cp == 0x20E3 ||
           (cp >= 0xE0020 && cp <= 0xE007F) || (cp >= 0x0300 && cp <= 0x036F);
}

// Scripts written without blanks: a line may break before or after any such character.
bool IsBreakAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

struct Sizing {
    int pixels;
    float factor;  // from the integer size fonts open at to the float size asked for
};

// Fonts open at whole sizes from 1 to 1000, and the factor makes up the difference: 20.4 gives 20
// and 1.02, 1500 gives 1000 and 1.5. Size 0 gives 1 and 0, so everything measures 0 without a
// division by zero.
Sizing SizeFor(float fontSize) {
    float clamped = std::max(fontSize, 0.0f);
    int px = std::clamp(static_cast<int>(std::lround(clamped)), 1, 1000);
    return {px, clamped / px};
}

// The codepoint count serves only the estimate: 4 codepoints at size 20 come to 4 * 0.55 * 20 =
// 44.
float MeasureRun(FontLibrary& fonts, int face, const std::string& text, Sizing sz, size_t codepoints) {
    TTF_Font* font = fonts.Font(face, sz.pixels);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return codepoints * EstimatedAdvance * sz.pixels * sz.factor;
    return w * fonts.Scale(face, sz.pixels) * sz.factor;
}

void FaceMetrics(FontLibrary& fonts, int face, Sizing sz, float& ascent, float& descent) {
    TTF_Font* font = fonts.Font(face, sz.pixels);
    if (!font) {
        ascent = EstimatedAscent * sz.pixels * sz.factor;
        descent = EstimatedDescent * sz.pixels * sz.factor;
        return;
    }
    float s = fonts.Scale(face, sz.pixels) * sz.factor;
    ascent = TTF_FontAscent(font) * s;
    // SDL_ttf reports the descent as a negative number; TextLine keeps it positive.
    descent = -TTF_FontDescent(font) * s;
}

// Builds one line with no breaking. line.text keeps the characters as given, tabs included,
// because Resized rebuilds the line from it; the runs hold what is drawn.
TextLine BuildLine(const std::u32string& cps, float fontSize) {
    FontLibrary& fonts = FontLibrary::Get();
    Sizing sz = SizeFor(fontSize);
    TextLine line;
    for (char32_t cp : cps) Encode(cp, line.text);

    // Faces per codepoint: blanks and attached marks take the face of what they follow.
    std::vector<int> faces(cps.size(), -1);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (IsBlank(cps[i]) || IsAttached(cps[i])) continue;
        // A following variation selector 0xFE0F or keycap mark 0x20E3 asks for the emoji form of
        // an otherwise plain character, such as a digit.
        bool emoji = i + 1 < cps.size() && (cps[i + 1] == 0xFE0F || cps[i + 1] == 0x20E3);
        faces[i] = fonts.FaceFor(cps[i], emoji);
    }
    // The forward pass leaves only leading blanks and marks without a face. The backward pass
    // gives them the face of the first character that has one, or face 0 if the line has none.
    int carry = -1;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (faces[i] >= 0) carry = faces[i];
        else if (carry >= 0) faces[i] = carry;
    }
    for (size_t i = cps.size(); i-- > 0;) {
        if (faces[i] >= 0) carry = faces[i];
        else faces[i] = carry >= 0 ? carry : 0;
    }

    size_t start = 0;
    std::vector<size_t> runCount;
    // Neighbours with the same face are joined into one run, so they are measured and drawn as a
    // single string.
    while (start < cps.size()) {
        size_t end = start;
        TextRun run;
        run.face = faces[start];
        while (end < cps.size() && faces[end] == run.face) {
            // A tab draws as a blank: fonts have no glyph for it.
            Encode(cps[end] == '\t' ? U' ' : cps[end], run.text);
            ++end;
        }
        line.runs.push_back(std::move(run));
        runCount.push_back(end - start);
        start = end;
    }

    float x = 0;
    for (size_t r = 0; r < line.runs.size(); ++r) {
        TextRun& run = line.runs[r];
        run.x = x;
        run.width = MeasureRun(fonts, run.face, run.text, sz, runCount[r]);
        x += run.width;
    }
    line.advance = x;

    // Trailing blanks sit in the last run (blanks join the run before them).
    line.width = x;
    if (!line.runs.empty()) {
        TextRun& last = line.runs.back();
        std::u32string lastCps = Decode(last.text);
        size_t keep = lastCps.size();
        while (keep > 0 && IsBlank(lastCps[keep - 1])) --keep;
        // Measures the last run again without its blanks. For "ab  " the width ends after b while
        // advance keeps both blanks; a last run of nothing but blanks ends the width at its own
        // start.
        if (keep < lastCps.size()) {
            std::string trimmed;
            for (size_t i = 0; i < keep; ++i) Encode(lastCps[i], trimmed);
            line.width = last.x + (keep ? MeasureRun(fonts, last.face, trimmed, sz, keep) : 0.0f);
        }
        if (line.width <= 0) line.width = 0;
    }

    // Starting from face 0 gives an empty line its height and keeps plain lines equally tall; a
    // taller face in a run can only enlarge the box.
    FaceMetrics(fonts, 0, sz, line.ascent, line.descent);
    for (auto& run : line.runs) {
        float a = 0, d = 0;
        FaceMetrics(fonts, run.face, sz, a, d);
        line.ascent = std::max(line.ascent, a);
        line.descent = std::max(line.descent, d);
    }
    return line;
}

// Pieces a line may break between: a word with the blanks after it, or one character of
// a script written without blanks.
std::vector<std::u32string> Segments(const std::u32string& cps) {
    std::vector<std::u32string> out;
    std::u32string cur;
    bool inBlanks = false;
    for (char32_t cp : cps) {
        if (IsBreakAnywhere(cp)) {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
            cur.push_back(cp);
            inBlanks = false;
            continue;
        }
        if (IsBlank(cp)) {
            cur.push_back(cp);
            inBlanks = true;
            continue;
        }
        // A mark attached to such a character stays in its piece, while other text starts a new
        // one: "a 漢b" gives "a ", "漢" and "b".
        bool afterCjk = !cur.empty() && IsBreakAnywhere(cur.back()) && !IsAttached(cp);
        if ((inBlanks || afterCjk) && !cur.empty()) {
            out.push_back(std::move(cur));
            cur.clear();
        }
        inBlanks = false;
        cur.push_back(cp);
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

} // namespace

TextLayout TextLayout::Make(std::string_view text, float fontSize, float lineSpacing, float wrapWidth) {
    TextLayout layout;
    layout.m_fontSize = std::max(fontSize, 0.0f);
    layout.m_lineSpacing = lineSpacing;
    // Empty text has no lines at all, whereas a lone "\n" has two empty lines with a height.
    if (text.empty()) return layout;
    std::u32string all = Decode(text);
    std::vector<std::u32string> paragraphs(1);
    for (char32_t cp : all) {
        // Dropping "\r" makes "\r\n" a single break. A final "\n" leaves an empty last paragraph,
        // which becomes a line too.
        if (cp == '\n') paragraphs.emplace_back();
        else if (cp != '\r') paragraphs.back().push_back(cp);
    }
    for (auto& para : paragraphs) {
        if (wrapWidth <= 0) {
            layout.m_lines.push_back(BuildLine(para, layout.m_fontSize));
            continue;
        }
        std::u32string current;
        TextLine built;
        for (auto& seg : Segments(para)) {
            // The first piece is taken without comparing its width, so a word that is too wide
            // still gets placed and the loop moves on.
            if (current.empty()) {
                current = seg;
                built = BuildLine(current, layout.m_fontSize);
                continue;
            }
            // The whole line is measured afresh for each piece added, since the new piece may
            // extend its last run.
            TextLine candidate = BuildLine(current + seg, layout.m_fontSize);
            // This width leaves out trailing blanks, so blanks that reach past the edge do not
            // force a break.
            if (candidate.width > wrapWidth) {
                // built always belongs to current, so the finished line needs no further
                // measuring.
                layout.m_lines.push_back(std::move(built));
                current = seg;
                built = BuildLine(current, layout.m_fontSize);
            } else {
                current += seg;
                built = std::move(candidate);
            }
        }
        // A paragraph without characters has no pieces but must still take up a line.
        if (current.empty()) built = BuildLine(current, layout.m_fontSize);
        layout.m_lines.push_back(std::move(built));
    }
    layout.Finish();
    return layout;
}

void TextLayout::Finish() {
    float top = 0;
    m_width = 0;
    m_height = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        TextLine& line = m_lines[i];
        line.top = top;
        float box = line.ascent + line.descent;
        // The height ends at the last box, without the spacing after it: two boxes of 20 at
        // spacing 1.5 have tops 0 and 30 and a height of 50.
        m_height = top + box;
        top += box * m_lineSpacing;
        m_width = std::max(m_width, line.width);
    }
}

TextLayout TextLayout::Resized(float fontSize) const {
    TextLayout out;
    out.m_fontSize = std::max(fontSize, 0.0f);
    out.m_lineSpacing = m_lineSpacing;
    // Widths are measured anew rather than multiplied, so they fit the font as opened at the new
    // size.
    for (auto& line : m_lines) out.m_lines.push_back(BuildLine(Decode(line.text), out.m_fontSize));
    out.Finish();
    return out;
}

float TextLayout::MeasureWidth(std::string_view text, float fontSize) { return Make(text, fontSize).width(); }

// Text with several lines gives the largest advance among them.
float TextLayout::MeasureAdvance(std::string_view text, float fontSize) {
    float widest = 0;
    TextLayout layout = Make(text, fontSize);
    for (auto& line : layout.lines()) widest = std::max(widest, line.advance);
    return widest;
}

} // namespace eng
