#include "engine/erase/MaskStamp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr float MinLength = 1e-6f;

// Where a stamp reaches, as an affine function of the pixel centre: `along` from the
// newer end point in the drag direction and `across` it, both in brush radii.
struct BrushFrame {
    float au, bu, cu; // along = au * x + bu * y + cu
    float av, bv, cv; // across = av * x + bv * y + cv

    BrushFrame(const Affine2& p, Vector2 origin, Vector2 dir, Vector2 side, float radius) {
        au = (p.a * dir.x + p.b * dir.y) / radius;
        bu = (p.c * dir.x + p.d * dir.y) / radius;
        cu = ((p.tx - origin.x) * dir.x + (p.ty - origin.y) * dir.y) / radius;
        av = (p.a * side.x + p.b * side.y) / radius;
        bv = (p.c * side.x + p.d * side.y) / radius;
        cv = ((p.tx - origin.x) * side.x + (p.ty - origin.y) * side.y) / radius;
    }
};

// The brush's own coverage, 0..1, at brush coordinates (u, v) within the unit square.
class Shape {
public:
    explicit Shape(const Sprite* texture) {
        if (!texture || texture->empty()) return;
        m_alpha = texture->pixels().data() + 3;
        m_w = texture->width();
        m_h = texture->height();
    }
    float Cover(float u, float v) const {
        if (m_alpha) {
            int tx = std::min(m_w - 1, static_cast<int>((u + 1) * 0.5f * static_cast<float>(m_w)));
            int ty = std::min(m_h - 1, static_cast<int>((v + 1) * 0.5f * static_cast<float>(m_h)));
            return m_alpha[(static_cast<size_t>(ty) * m_w + tx) * 4] / 255.0f;
        }
        float d2 = u * u + v * v;
        return d2 < 1 ? 1 - std::sqrt(d2) : 0;
    }

private:
    const uint8_t* m_alpha = nullptr;
    int m_w = 0;
    int m_h = 0;
};

} // namespace

PixelRect MaskStamp::Apply(AlphaMask& mask, const Affine2& pixelToWorld, Vector2 from, Vector2 to, const Brush& brush) {
    float radius = brush.size * 0.5f;
    if (mask.empty() || !(radius > 0) || !std::isfinite(radius)) return {};
    float hardness = std::isnan(brush.hardness) ? 1.0f : std::clamp(brush.hardness, 0.0f, 1.0f);
    float stretch = brush.stretch > 0 ? brush.stretch : 0.0f;
    // A picture scaled to nothing has no pixels to hit.
    if (std::fabs(pixelToWorld.Determinant()) < 1e-12f) return {};
    Affine2 worldToPixel = pixelToWorld.Inverse();

    Vector2 delta = to - from;
    float length = delta.Length();
    Vector2 dir = length > MinLength ? delta / length : Vector2{1, 0};
    Vector2 side{-dir.y, dir.x};
    float reach = length > MinLength ? stretch * length : 0.0f;
    if (!std::isfinite(reach)) return {};

    Vector2 front = to + dir * radius, back = to - dir * (reach + radius);
    Vector2 corners[4] = {front + side * radius, front - side * radius, back + side * radius, back - side * radius};
    constexpr float Far = std::numeric_limits<float>::infinity();
    float minX = Far, minY = Far, maxX = -Far, maxY = -Far;
    for (Vector2 c : corners) {
        Vector2 p = worldToPixel.Apply(c);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    auto w = static_cast<float>(mask.width()), h = static_cast<float>(mask.height());
    // Written so that NaN corners fail too; clamped before the conversion to int, since a
    // stamp far off the picture would not fit one.
    if (!(maxX >= 0 && maxY >= 0 && minX <= w && minY <= h)) return {};
    PixelRect area{static_cast<int>(std::floor(std::max(minX, 0.0f))), static_cast<int>(std::floor(std::max(minY, 0.0f))),
                   static_cast<int>(std::ceil(std::min(maxX, w))), static_cast<int>(std::ceil(std::min(maxY, h)))};
    if (area.empty()) return {};

    BrushFrame frame(pixelToWorld, to, dir, side, radius);
    Shape shape(brush.texture.get());
    float reachU = reach / radius;
    float softness = 1 - hardness;
    // The common brush needs no coverage at all: inside the disc it erases fully.
    bool hardDisc = softness <= 0 && !(brush.texture && !brush.texture->empty());
    float sharpness = softness > 0 ? 1 / softness : 0.0f;
    PixelRect changed;
    for (int y = area.yMin; y < area.yMax; ++y) {
        uint8_t* row = mask.Row(y);
        float cy = static_cast<float>(y) + 0.5f;
        float u0 = frame.au * (static_cast<float>(area.xMin) + 0.5f) + frame.bu * cy + frame.cu;
        float v0 = frame.av * (static_cast<float>(area.xMin) + 0.5f) + frame.bv * cy + frame.cv;
        int rowMin = area.xMax, rowMax = area.xMin;
        for (int x = area.xMin; x < area.xMax; ++x) {
            uint8_t kept = row[x];
            if (kept == 0) continue;
            float i = static_cast<float>(x - area.xMin);
            float u = u0 + frame.au * i, v = v0 + frame.av * i;
            // The swept middle: anywhere along the reach counts as the brush's centre line.
            float s = u > 0 ? u : (u < -reachU ? u + reachU : 0.0f);
            if (s <= -1 || s >= 1 || v <= -1 || v >= 1) continue;
            unsigned erase = 255;
            if (hardDisc) {
                if (s * s + v * v >= 1) continue;
            } else {
                float cover = shape.Cover(s, v);
                if (cover <= 0) continue;
                float strength = softness > 0 ? std::min(1.0f, cover * sharpness) : 1.0f;
                erase = static_cast<unsigned>(strength * 255 + 0.5f);
                if (erase == 0) continue;
            }
            // kept * (255 - erase) / 255, rounded down so that every stamp that touches a
            // pixel takes something off it; exact for the products of two bytes.
            unsigned product = kept * (255u - erase);
            auto left = static_cast<uint8_t>((product + 1 + (product >> 8)) >> 8);
            row[x] = left;
            rowMin = std::min(rowMin, x);
            rowMax = std::max(rowMax, x + 1);
        }
        if (rowMin < rowMax) changed = changed.Union({rowMin, y, rowMax, y + 1});
    }
    if (!changed.empty()) mask.MarkChanged();
    return changed;
}

} // namespace eng
