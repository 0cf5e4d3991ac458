/*
 * Builds sprites through the same setters that later edits use, so a constructed or cloned sprite
 * passes the same checks.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace eng {

Sprite::Sprite(int width, int height, std::vector<uint8_t> rgba, float pixelsPerUnit, Vector2 pivot) : m_pivot(pivot) {
    SetPixels(width, height, std::move(rgba));
    SetPixelsPerUnit(pixelsPerUnit);
}

void Sprite::SetPixelsPerUnit(float ppu) {
    // Written as a negation so that NaN is refused too; worldSize divides by this value.
    if (!(ppu > 0)) {
        Log::Warning("Sprite '", path(), "': pixels per unit must be positive, not ", ppu, "; 100 is used");
        ppu = 100;
    }
    m_pixelsPerUnit = ppu;
}

std::shared_ptr<Sprite> Sprite::Clone() const {
    auto copy = std::make_shared<Sprite>(width(), height(), std::vector<uint8_t>(pixels().begin(), pixels().end()),
                                         m_pixelsPerUnit, m_pivot);
    return copy;
}

} // namespace eng
