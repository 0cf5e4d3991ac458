/*
 * Chooses a font face for each codepoint and hands out that face opened at a pixel size. The
 * constructor builds the fixed fallback chain through fontconfig; FaceFor then searches it, asks
 * the system for codepoints it lacks and remembers the answer. Font keeps a bounded cache of open
 * sizes and probes a face the first time it opens, which tells Scale whether the face is a
 * fixed-size bitmap. Face numbers are positions in m_faces and serve as keys in both caches, so
 * faces are only ever appended.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Enough for the sizes a screen shows at once (layout sizes plus raster sizes); a closed
// size reopens on demand.
constexpr size_t MaxOpenFonts = 48;
// Limits how many faces the system lookup can add beyond the fixed chain.
constexpr int MaxFallbackFaces = 24;

// Colour emoji fonts carry one bitmap strike whose line is about 1.17 em high (Noto Color
// Emoji: 128 px lines at 109 ppem); SDL_ttf reports only the line, so the em is derived.
constexpr float BitmapLinePerEm = 128.0f / 109.0f;

// The string belongs to the pattern, so it is copied here, before the caller destroys the pattern.
// A missing key gives an empty string.
std::string PatternString(FcPattern* p, const char* key) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, key, 0, &s) != FcResultMatch || !s) return {};
    return reinterpret_cast<const char*>(s);
}

// Everything from 0x1F000 up counts, including rare CJK characters from 0x20000. That is harmless,
// since the emoji face is only tried first and the chain still follows.
bool IsEmojiRange(char32_t cp) { return cp >= 0x1F000 || (cp >= 0x2600 && cp <= 0x27BF) || cp == 0x2B50 || cp == 0x2B55; }

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// fontconfig 2.14 loses a few bytes while parsing the system's configuration once per
// process (its own frames are all the leak report has, unwound fast); the leak checker of
// sanitizer builds would otherwise fail every program that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

FontLibrary& FontLibrary::Get() {
    // Never destroyed: SDL_ttf and fontconfig may already be torn down at exit.
    static FontLibrary* library = new FontLibrary();
    return *library;
}

FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("Text cannot be drawn: SDL_ttf failed to start: ", TTF_GetError());
        return;
    }
    // Font refuses to open anything until this is set, so a failed start leaves the library usable
    // but without fonts.
    m_ttfReady = true;
    if (!FcInit()) {
        Log::Error("Text cannot be drawn: fontconfig failed to start");
        return;
    }
    // The order of this list is the fallback order, because AddFamily appends.
    for (const char* family : {"Noto Sans", "DejaVu Sans", "Noto Sans CJK SC", "Noto Color Emoji"}) AddFamily(family);
    if (m_faces.empty()) {
        // Any font at all beats boxes; the named families come from fonts-noto-core,
        // fonts-dejavu-core, fonts-noto-cjk and fonts-noto-color-emoji.
        Log::Warning("None of the text fonts (Noto Sans, DejaVu Sans) is installed; using the system's sans-serif");
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            std::string file = PatternString(match, FC_FILE);
            if (!file.empty()) AddFace(file, index, PatternString(match, FC_FAMILY));
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    if (m_faces.empty()) Log::Error("No font found: text is measured by estimate and not drawn");
    // Fixes the end of the chain. Faces that SystemFaceFor appends later lie past it and are not
    // tried for other codepoints.
    m_chainLength = static_cast<int>(m_faces.size());
}

FontLibrary::~FontLibrary() {
    for (auto& f : m_open) TTF_CloseFont(f.font);
}

const std::string& FontLibrary::FaceName(int face) const {
    static const std::string none = "(none)";
    return face >= 0 && face < faceCount() ? m_faces[face].family : none;
}

// Returns the existing number when the same file and index are already known. Appending can move
// the vector's contents, so a Face reference must not be kept across this call.
int FontLibrary::AddFace(const std::string& file, int index, const std::string& family) {
    for (int i = 0; i < faceCount(); ++i)
        if (m_faces[i].file == file && m_faces[i].index == index) return i;
    m_faces.push_back({file, index, family});
    return faceCount() - 1;
}

bool FontLibrary::AddFamily(const char* family) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    bool added = false;
    if (match) {
        // fontconfig always answers with something; only the family asked for is wanted.
        std::string found = PatternString(match, FC_FAMILY);
        std::string file = PatternString(match, FC_FILE);
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (found == family && !file.empty()) {
            int before = faceCount();
            int face = AddFace(file, index, found);
            // True only when a new face was appended, not when the file was already in the list.
            added = face == before;
            if (std::string(family).find("Emoji") != std::string::npos) m_emojiFace = face;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return added;
}

// Opens the face at two sizes and compares the line heights; equal heights mean a fixed bitmap
// size. A line of 128 pixels then gives a native size of 128 / (128 / 109) = 109.
void FontLibrary::Probe(Face& face, int faceIndex) {
    // Set before the calls below, because Font probes any face not yet marked and would otherwise
    // recurse without end.
    face.probed = true;
    TTF_Font* small = Font(faceIndex, 16);
    TTF_Font* large = Font(faceIndex, 48);
    if (small && large && TTF_FontHeight(small) == TTF_FontHeight(large)) {
        face.bitmap = true;
        face.nativeSize = TTF_FontHeight(small) / BitmapLinePerEm;
    }
}

bool FontLibrary::Provides(int face, char32_t cp) {
    TTF_Font* font = Font(face, 16);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp));
}

// Asks fontconfig for a font with this one codepoint and returns -1 when none is usable. Once the
// limit is reached no further query is made, and FaceFor falls back to the main face.
int FontLibrary::SystemFaceFor(char32_t cp) {
    if (faceCount() >= m_chainLength + MaxFallbackFaces) return -1;
    FcPattern* pat = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, static_cast<FcChar32>(cp));
    FcPatternAddCharSet(pat, FC_CHARSET, set);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    int face = -1;
    if (match) {
        FcCharSet* has = nullptr;
        std::string file = PatternString(match, FC_FILE);
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // fontconfig returns its closest match even if that font lacks the character, so the
        // character set is checked first. `has` belongs to the match and is not freed separately.
        if (!file.empty() && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, static_cast<FcChar32>(cp))) {
            face = AddFace(file, index, PatternString(match, FC_FAMILY));
            // The font must also open and show the glyph through SDL_ttf, which does the drawing.
            if (!Provides(face, cp)) face = -1;
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(set);
    FcPatternDestroy(pat);
    return face;
}

int FontLibrary::FaceFor(char32_t cp, bool preferEmoji) {
    // Face 0 does not exist here, and Font answers it with null. The result is not cached.
    if (m_faces.empty()) return 0;
    preferEmoji = preferEmoji || IsEmojiRange(cp);
    // Codepoints end at 0x10FFFF, so the top bit is free to keep the two preferences apart: 0x41
    // is stored as 0x41 or as 0x80000041.
    uint32_t key = static_cast<uint32_t>(cp) | (preferEmoji ? 0x80000000u : 0u);
    if (auto it = m_faceFor.find(key); it != m_faceFor.end()) return it->second;
    int face = -1;
    if (preferEmoji && m_emojiFace >= 0 && Provides(m_emojiFace, cp)) face = m_emojiFace;
    for (int i = 0; face < 0 && i < m_chainLength; ++i)
        if (Provides(i, cp)) face = i;
    // Blanks and controls never need a font of their own.
    if (face < 0 && cp > 0x20) face = SystemFaceFor(cp);
    // A miss is cached like a hit, so the system is searched at most once per key.
    if (face < 0) face = 0;
    m_faceFor[key] = face;
    return face;
}

// Returns a font owned by the cache. The pointer holds only until enough other sizes push it off
// the tail, so ask again for each use instead of storing it.
TTF_Font* FontLibrary::Font(int face, int pixelSize) {
    if (!m_ttfReady || face < 0 || face >= faceCount()) return nullptr;
    Face& f = m_faces[face];
    // A bitmap face looks the same at any size, so once probed all requests share the single key
    // 0.
    if (f.probed && f.bitmap) pixelSize = 0;
    pixelSize = std::clamp(pixelSize, 0, 1000);
    OpenKey key{face, pixelSize};
    if (auto it = m_openIndex.find(key); it != m_openIndex.end()) {
        // splice moves the node to the front without invalidating the iterator stored in
        // m_openIndex.
        m_open.splice(m_open.begin(), m_open, it->second);
        return it->second->font;
    }
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), std::max(pixelSize, 1), f.index);
    if (!font) {
        Log::Error("Font '", f.file, "' cannot be opened: ", TTF_GetError());
        return nullptr;
    }
    m_open.push_front({key, font});
    m_openIndex[key] = m_open.begin();
    while (m_open.size() > MaxOpenFonts) {
        // The index entry goes first, since its key is read from the node that pop_back destroys.
        m_openIndex.erase(m_open.back().key);
        TTF_CloseFont(m_open.back().font);
        m_open.pop_back();
    }
    // Probing puts at most two more sizes in front of this font, far fewer than the cache holds,
    // so `font` is still open when it is returned.
    if (!f.probed) Probe(f, face);
    return font;
}

float FontLibrary::Scale(int face, int pixelSize) {
    if (face < 0 || face >= faceCount()) return 1;
    Face& f = m_faces[face];
    // Whether the face is a bitmap is known only after a first open, so one is forced here.
    if (!f.probed) Font(face, pixelSize);
    // A request for 32 pixels from a face with native size 109 gives about 0.29.
    return f.bitmap && f.nativeSize > 0 ? pixelSize / f.nativeSize : 1.0f;
}

} // namespace eng
