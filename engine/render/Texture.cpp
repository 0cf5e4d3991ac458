/*
 * Keeps an RGBA image in main memory and gives it an id, a version and a lifetime token, by which
 * a renderer can track a copy of its own. The filling constructor delegates to the default one, so
 * an empty image has an id and a token too. SetPixel leaves the version alone while SetPixels
 * raises it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};

// Clamped before scaling, so 1.5 gives 255 and -0.2 gives 0. Rounding instead of truncating turns
// 0.5 (127.5) into 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

Color32 Color32::From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Texture::Texture() : m_id(g_nextTextureId++), m_lifetime(std::make_shared<int>(0)) {}

Texture::Texture(int width, int height, Color32 fill) : Texture() {
    // A side of zero or less leaves a 0 x 0 image whose id and token are already set.
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    m_pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = fill.r;
        m_pixels[i + 1] = fill.g;
        m_pixels[i + 2] = fill.b;
        m_pixels[i + 3] = fill.a;
    }
}

Texture::~Texture() = default;

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        // Passing 0, 0 and no bytes empties the image on purpose, so it logs nothing.
        if (width != 0 || height != 0 || !rgba.empty())
            Log::Error("Texture pixels of ", rgba.size(), " bytes do not make a ", width, "x", height, " RGBA image");
        m_width = m_height = 0;
        m_pixels.clear();
    } else {
        m_width = width;
        m_height = height;
        m_pixels = std::move(rgba);
    }
    // Raised after a refused buffer as well, since the old content is gone then too.
    MarkPixelsChanged();
}

} // namespace eng
