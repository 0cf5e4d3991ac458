#pragma once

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
};
