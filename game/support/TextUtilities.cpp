/*
 * Breaks text into lines in two separate ways. WordWrap grows the text word by word inside the
 * mesh and checks the world bounds of the whole. BreakLines cuts each paragraph into atoms and
 * fills lines greedily, asking a callback for the width of each candidate line; WrapToWidth is the
 * same with the mesh as its ruler. Both mesh functions measure by setting the mesh's text, so it
 * holds trial strings until the final SetText.
 */
#include "game/support/TextUtilities.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace {

// Every blank splits, so runs of blanks give empty words and the spacing survives the wrap.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
    // The words are views into the caller's text, which must outlive them. Two blanks between a
    // and b give "a", "" and "b"; an empty text gives one empty word.
    std::vector<std::string_view> words;
    for (;;) {
        auto blank = text.find(' ');
        words.push_back(text.substr(0, blank));
        if (blank == std::string_view::npos) return words;
        text.remove_prefix(blank + 1);
    }
}

void TrimEnd(std::string& s) {
    auto last = s.find_last_not_of(" \t\r\n\f\v");
    // npos means there is nothing but whitespace, so the whole string goes.
    s.erase(last == std::string::npos ? 0 : last + 1);
}

// One piece a line may not be broken inside: a word, or one Chinese or Japanese character
// with the punctuation that must stay with it.
struct Atom {
    std::string text;
    // Kept apart from the text so that the blank disappears when the atom starts a new line.
    bool blankBefore = false;
};

// Reads one UTF-8 character and moves i past it; i must be inside s, and the text is expected to
// be well formed. The lead byte tells how many bytes follow: E3 80 82 keeps 3 from the first, then
// gives 0xC0 and finally 0x3002, the ideographic full stop. A sequence cut off by the end of the
// text stops there.
char32_t Decode(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// The ranges take in kana and full-width punctuation as well as ideographs. Hangul syllables lie
// outside them, so Korean breaks at blanks like Latin text.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// The ASCII marks count too, so that a plain comma after a Chinese character stays with it instead
// of becoming an atom of its own.
bool IsClosing(char32_t c) {
    static const std::u32string closing = U"、。，．！？：；）」』】〕〉》’”…ー々〜・﹐﹑,.!?:;)]}%";
    return closing.find(c) != std::u32string::npos;
}

bool IsOpening(char32_t c) {
    static const std::u32string opening = U"（「『【〔〈《‘“([{";
    return opening.find(c) != std::u32string::npos;
}

// Splits one line of text (no line breaks) into atoms.
std::vector<Atom> Atoms(std::string_view line) {
    std::vector<Atom> atoms;
    bool blank = false, inWord = false, glueNext = false;
    for (size_t i = 0; i < line.size();) {
        size_t start = i;
        char32_t c = Decode(line, i);
        std::string_view piece = line.substr(start, i - start);
        if (c == ' ' || c == '\t') {
            blank = true;
            inWord = false;
            continue;
        }
        bool cjk = IsCjk(c);
        // A dash after a blank stays at the end of the line before ("тайник — под"), as
        // Russian and French set it.
        bool dash = blank && (c == U'—' || c == U'–') && !atoms.empty();
        if (dash) {
            atoms.back().text.append(" ").append(piece);
        } else if (!atoms.empty() && !blank && (glueNext || IsClosing(c) || (inWord && !cjk))) {
            // Glues a character that follows without a blank when it comes after an opening mark,
            // is a closing mark, or continues a word. So 「你好」 becomes the two atoms 「你 and 好」, and
            // a line may break only between them.
            atoms.back().text.append(piece);
        } else {
            atoms.push_back({std::string(piece), blank});
        }
        glueNext = IsOpening(c);
        inWord = !cjk;
        blank = false;
    }
    return atoms;
}

} // namespace

int TextUtilities::WrapToWidth(eng::TextMesh* mesh, float maxWidth) {
    if (!mesh) return 0;
    // A copy, because measuring overwrites the mesh's text while BreakLines is still reading the
    // original through views.
    const std::string original = mesh->text();
    int lines = 0;
    std::string out = BreakLines(
        original, maxWidth,
        [mesh](const std::string& s) {
            mesh->SetText(s);
            return mesh->localBounds().width;
        },
        &lines);
    // The mesh still holds the last candidate measured, if any, so the result has to be set
    // explicitly.
    mesh->SetText(out);
    return lines;
}

std::string TextUtilities::BreakLines(std::string_view text, float maxWidth, const std::function<float(const std::string&)>& width,
                                      int* lineCount) {
    std::string out;
    int lines = 0;
    std::string_view rest = text;
    for (;;) {
        size_t brk = rest.find('\n');
        std::string_view para = rest.substr(0, brk);
        std::string line;
        for (const Atom& atom : Atoms(para)) {
            // With one unit per character and maxWidth 10, "hello big" measures 9 and stays,
            // "hello big world" measures 15, so "world" opens the second line. Runs of blanks
            // shrink to one, and blanks at either end of a paragraph are dropped.
            std::string candidate = line.empty() ? atom.text : line + (atom.blankBefore ? " " : "") + atom.text;
            // The first atom of a line is accepted unmeasured; otherwise one that is too wide
            // would push out an empty line before itself.
            if (!line.empty() && width(candidate) > maxWidth) {
                out += line + "\n";
                ++lines;
                line = atom.text;
            } else {
                line = candidate;
            }
        }
        out += line;
        // Each paragraph counts at least one line, even an empty one: an empty text gives 1, and
        // "a" followed by a line break gives 2.
        ++lines;
        if (brk == std::string_view::npos) break;
        out += "\n";
        rest.remove_prefix(brk + 1);
    }
    if (lineCount) *lineCount = lines;
    return out;
}

void TextUtilities::WordWrap(eng::TextMesh* mesh, float maxLength) {
    if (!mesh) {
        eng::Log::Warning("TextUtilities.WordWrap: no text to wrap");
        return;
    }
    eng::Transform* t = mesh->transform();
    float rotation = t->rotation();
    // World bounds of a turned text would mix its width with its height, so it is measured upright
    // and turned back at the end.
    t->SetRotation(0);

    const std::string original = mesh->text();
    std::string text;
    mesh->SetText(text);
    for (std::string_view word : SplitAtBlanks(original)) {
        // Kept so that a word which makes the text too wide can be taken back and added again
        // after a line break.
        std::string before = text;
        text.append(word).append(" ");
        mesh->SetText(text);
        if (mesh->bounds().width > maxLength) {
            text = before;
            text.append("\n").append(word).append(" ");
            mesh->SetText(text);
        }
    }
    // Each word was added with a blank behind it; this removes the last one, along with any
    // whitespace that ended the original.
    TrimEnd(text);
    mesh->SetText(text);
    t->SetRotation(rotation);
}
