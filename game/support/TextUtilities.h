#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class TextMesh;
}

class TextUtilities {
public:
    // Breaks the world text into lines no wider than maxLength world units, at blanks. The
    // width measured is that of the whole text as it grows, unturned, so once a single word is
    // wider than maxLength every later word starts a line of its own; a first word that is too
    // wide leaves an empty first line.
    static void WordWrap(eng::TextMesh* mesh, float maxLength);

    // Breaks the text into lines no wider than maxWidth, in the mesh's own units (before its
    // transform): at blanks, and between any two Chinese or Japanese characters, except that
    // a line never starts with closing punctuation (。，！？）」 and the like) nor ends with
    // opening punctuation (（「 and the like), and a dash after a blank never starts one. Line
    // breaks already in the text stay. A word wider than maxWidth keeps a line of its own.
    // Returns the number of lines.
    static int WrapToWidth(eng::TextMesh* mesh, float maxWidth);

    // The same line breaking on any text, measured by `width` (the width of one line as it would
    // be drawn): the text with a line break wherever a line must end. The interface's labels
    // break their lines with it too (eng::Text::SetLineBreaker, installed with the game's types).
    static std::string BreakLines(std::string_view text, float maxWidth, const std::function<float(const std::string&)>& width,
                                  int* lineCount = nullptr);
};
