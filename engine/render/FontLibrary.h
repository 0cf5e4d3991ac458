#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The faces text is drawn with, found once per process through fontconfig, in fallback
// order: Noto Sans (Latin, Cyrillic, Greek), DejaVu Sans, Noto Sans CJK SC, Noto Color
// Emoji; a codepoint none of them has goes to whatever font fontconfig finds for it.
// Used by TextLayout and TextImage on the main thread; SDL_ttf types stay behind it.
class FontLibrary {
public:
    static FontLibrary& Get();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool HasFaces() const { return !m_faces.empty(); }
    int faceCount() const { return static_cast<int>(m_faces.size()); }
    const std::string& FaceName(int face) const;

    // The face that draws cp: emoji-style codepoints try the emoji face first; then the
    // first face of the chain that has a glyph; 0 (the main face, drawing a box) when none.
    int FaceFor(char32_t cp, bool preferEmoji);
    // The face opened at a pixel size, or null when it cannot be opened.
    TTF_Font* Font(int face, int pixelSize);
    // Factor from the pixels a face draws to the requested size: 1 for outline fonts; a
    // bitmap font (the colour emoji) draws at its one fixed size and is scaled by this.
    float Scale(int face, int pixelSize);

private:
    FontLibrary();
    ~FontLibrary();
    struct Face {
        std::string file;
        int index = 0;
        std::string family;
        bool probed = false;
        bool bitmap = false;
        float nativeSize = 0;
    };
    struct OpenKey {
        int face;
        int size;
        bool operator==(const OpenKey&) const = default;
    };
    struct OpenKeyHash {
        size_t operator()(const OpenKey& k) const { return std::hash<int64_t>()((int64_t(k.face) << 32) | uint32_t(k.size)); }
    };
    struct OpenFont {
        OpenKey key;
        TTF_Font* font;
    };

    int AddFace(const std::string& file, int index, const std::string& family);
    bool AddFamily(const char* family);
    int SystemFaceFor(char32_t cp);
    bool Provides(int face, char32_t cp);
    void Probe(Face& face, int faceIndex);

    std::vector<Face> m_faces;
    int m_chainLength = 0;
    int m_emojiFace = -1;
    std::unordered_map<uint32_t, int> m_faceFor;
    // Most recently used first; the tail is closed when too many sizes are open.
    std::list<OpenFont> m_open;
    std::unordered_map<OpenKey, std::list<OpenFont>::iterator, OpenKeyHash> m_openIndex;
    bool m_ttfReady = false;
};

} // namespace eng
