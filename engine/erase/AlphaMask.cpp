/*
 * Fills the mask from a picture's alpha or from one value, both dropping the cached solid count,
 * which SolidCount renews when asked.
 */
#include "engine/erase/AlphaMask.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace eng {

void AlphaMask::Assign(const Texture& image) {
    m_width = image.empty() ? 0 : image.width();
    m_height = image.empty() ? 0 : image.height();
    m_values.resize(static_cast<size_t>(m_width) * m_height);
    auto px = image.pixels();
    // Pixels are four bytes with alpha last, so pixel 2 is read from byte 2 * 4 + 3 = 11.
    for (size_t i = 0; i < m_values.size(); ++i) m_values[i] = px[i * 4 + 3];
    MarkChanged();
}

void AlphaMask::Fill(uint8_t alpha) {
    std::fill(m_values.begin(), m_values.end(), alpha);
    MarkChanged();
}

int AlphaMask::SolidCount() const {
    if (m_solidCount < 0) {
        m_solidCount = CountSolid(m_values);
        ++m_solidScans;
    }
    return m_solidCount;
}

} // namespace eng
