#include "engine/erase/MaskBoxes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace eng {

std::vector<PixelRect> MaskBoxes::Build(const AlphaMask& mask, int cellSize) {
    std::vector<PixelRect> out;
    if (mask.empty()) return out;
    cellSize = std::max(cellSize, 1);
    int w = mask.width(), h = mask.height();
    int cols = (w + cellSize - 1) / cellSize;

    std::vector<int> solid(static_cast<size_t>(cols));
    // Solid pixels per column of the current row of cells, gathered eight columns to a
    // word as AlphaMask::CountSolid gathers them (byte k of a word is column 8n + k on a
    // little-endian machine), and moved into `columns` before a lane can pass 255.
    static_assert(std::endian::native == std::endian::little);
    size_t fullWords = static_cast<size_t>(w) / 8, tail = static_cast<size_t>(w) % 8;
    std::vector<uint64_t> lanes(fullWords + (tail ? 1 : 0));
    std::vector<int> columns(static_cast<size_t>(w));
    auto flush = [&] {
        for (size_t x = 0; x < columns.size(); ++x) columns[x] += static_cast<int>((lanes[x / 8] >> (8 * (x % 8))) & 0xFF);
        std::fill(lanes.begin(), lanes.end(), 0);
    };
    constexpr uint64_t Low = 0x0101010101010101ull;
    // Rectangles still growing upwards, in pixels, ordered by xMin; a row's runs are
    // ordered the same way, so one pass pairs each run with the rectangle it continues.
    std::vector<PixelRect> open, next;
    for (int y0 = 0; y0 < h; y0 += cellSize) {
        int y1 = std::min(h, y0 + cellSize);
        std::fill(columns.begin(), columns.end(), 0);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* row = mask.Row(y);
            for (size_t k = 0; k < fullWords; ++k) {
                uint64_t v;
                std::memcpy(&v, row + k * 8, 8);
                lanes[k] += (v >> 7) & Low;
            }
            if (tail) {
                uint64_t v = 0;
                std::memcpy(&v, row + fullWords * 8, tail);
                lanes[fullWords] += (v >> 7) & Low;
            }
            if ((y - y0) % 255 == 254) flush();
        }
        flush();
        for (int c = 0; c < cols; ++c) {
            int x0 = c * cellSize, x1 = std::min(w, x0 + cellSize), n = 0;
            for (int x = x0; x < x1; ++x) n += columns[static_cast<size_t>(x)];
            solid[static_cast<size_t>(c)] = n;
        }

        auto isSolid = [&](int col) {
            int pixels = (std::min(w, (col + 1) * cellSize) - col * cellSize) * (y1 - y0);
            return solid[static_cast<size_t>(col)] * 2 >= pixels;
        };
        next.clear();
        size_t k = 0;
        for (int c = 0; c < cols;) {
            if (!isSolid(c)) {
                ++c;
                continue;
            }
            int start = c;
            while (c < cols && isSolid(c)) ++c;
            PixelRect run{start * cellSize, y0, std::min(w, c * cellSize), y1};
            while (k < open.size() && open[k].xMin < run.xMin) out.push_back(open[k++]);
            if (k < open.size() && open[k].xMin == run.xMin && open[k].xMax == run.xMax) {
                PixelRect grown = open[k++];
                grown.yMax = y1;
                next.push_back(grown);
            } else {
                next.push_back(run);
            }
        }
        while (k < open.size()) out.push_back(open[k++]);
        std::swap(open, next);
    }
    out.insert(out.end(), open.begin(), open.end());
    return out;
}

} // namespace eng
