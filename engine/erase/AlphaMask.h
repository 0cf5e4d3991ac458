#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/erase/PixelRect.h"

namespace eng {

class Texture;

// What is left of each pixel of an erasable picture: one alpha byte per pixel, laid out
// as the picture's pixels are (rows packed, row 0 at the bottom). A fresh mask holds the
// picture's own alpha; stamps lower it, Fill(0) empties it. The shown alpha of a pixel is
// its mask value, so the picture's alpha times what the stamps kept.
//
// Writers change values through Row and then call MarkChanged once per batch, which
// drops the cached solid count (as Texture::MarkPixelsChanged asks for a re-upload).
class AlphaMask {
public:
    // A pixel counts as solid from this alpha on, as the physics outline counts them.
    static constexpr uint8_t SolidAlpha = 128;

    // Takes the size and the alpha channel of the image.
    void Assign(const Texture& image);
    void Fill(uint8_t alpha);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_values.empty(); }
    PixelRect bounds() const { return {0, 0, m_width, m_height}; }

    // 0 outside the mask.
    uint8_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
        return m_values[static_cast<size_t>(y) * m_width + x];
    }
    const uint8_t* Row(int y) const { return m_values.data() + static_cast<size_t>(y) * m_width; }
    // Writable; call MarkChanged after writing.
    uint8_t* Row(int y) { return m_values.data() + static_cast<size_t>(y) * m_width; }
    std::span<const uint8_t> values() const { return m_values; }
    void MarkChanged() { m_solidCount = -1; }

    // Pixels with alpha at least SolidAlpha. Walks the whole mask the first time it is
    // asked after a change and answers from the cache until the next one, since levels
    // ask every few frames while the finger rubs.
    int SolidCount() const;
    // How many times SolidCount actually walked the mask, for tests and profiling.
    int solidScans() const { return m_solidScans; }

    // The walk itself, for a whole mask or a piece of a row. Solid is exactly the top bit
    // of a byte, so it counts eight bytes at a time in a 64-bit word: each byte's top
    // bit is moved to its bottom and the bytes are added lane by lane, at most 255
    // words before the lanes are summed, so that none overflows. The compiler does not
    // widen a plain byte loop at -O2; this runs several times faster than one.
    static int CountSolid(std::span<const uint8_t> values) {
        static_assert(SolidAlpha == 128);
        constexpr uint64_t Low = 0x0101010101010101ull, Pairs = 0x00FF00FF00FF00FFull;
        const uint8_t* p = values.data();
        size_t n = values.size(), i = 0;
        uint64_t total = 0;
        while (n - i >= 8) {
            uint64_t lanes = 0;
            size_t words = std::min<size_t>((n - i) / 8, 255);
            for (size_t k = 0; k < words; ++k, i += 8) {
                uint64_t w;
                std::memcpy(&w, p + i, 8);
                lanes += (w >> 7) & Low;
            }
            lanes = (lanes & Pairs) + ((lanes >> 8) & Pairs);
            total += (lanes * 0x0001000100010001ull) >> 48;
        }
        for (; i < n; ++i) total += p[i] >> 7;
        return static_cast<int>(total);
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_values;
    mutable int m_solidCount = -1;
    mutable int m_solidScans = 0;
};

} // namespace eng
