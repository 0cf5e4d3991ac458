/*
 * Places a sprite in the world as a quad. LocalCorners derives four corners from size, pivot and
 * flips; bounds and Draw both transform these, so the culling box matches the picture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"

namespace eng {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::m_sprite)
        .Field("color", &SpriteRenderer::m_color)
        .Field("flipX", &SpriteRenderer::m_flipX)
        .Field("flipY", &SpriteRenderer::m_flipY)
        .Property<Vector2>("size", &SpriteRenderer::authoredSize, &SpriteRenderer::SetAuthoredSize);
}

Vector2 SpriteRenderer::size() const {
    if (m_size) return *m_size;
    return m_sprite ? m_sprite->worldSize() : Vector2{};
}

void SpriteRenderer::SetSize(Vector2 s) {
    // The negated test refuses NaN too; the previous size stays.
    if (!(s.x >= 0) || !(s.y >= 0)) {
        Log::Warning("SpriteRenderer '", name(), "': size must not be negative (", s.x, ", ", s.y, ")");
        return;
    }
    m_size = s;
}

// (0, 0) stands for no size of its own, so size() follows the sprite again.
void SpriteRenderer::SetAuthoredSize(Vector2 s) {
    if (s.x == 0 && s.y == 0) m_size.reset();
    else SetSize(s);
}

std::array<Vector2, 4> SpriteRenderer::LocalCorners() const {
    Vector2 s = size();
    Vector2 pivot = m_sprite ? m_sprite->pivot() : Vector2{0.5f, 0.5f};
    float x0 = -pivot.x * s.x, x1 = x0 + s.x;
    float y0 = -pivot.y * s.y, y1 = y0 + s.y;
    // Mirrors about the pivot: with pivot.x = 0 and width 2, 0 to 2 becomes 0 to -2. The corner
    // order is kept, so the picture itself turns over.
    if (m_flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (m_flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    return {Vector2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Rect SpriteRenderer::bounds() const {
    Affine2 m = transform()->LocalToWorld();
    auto c = LocalCorners();
    Vector2 p = m.Apply(c[0]);
    // Starts as a point, so a corner at the origin is not included by accident.
    Rect r{p.x, p.y, 0, 0};
    for (int i = 1; i < 4; ++i) r = r.Encapsulate(m.Apply(c[i]));
    return r;
}

void SpriteRenderer::Draw(Graphics& g, const Affine2& worldToScreen) {
    if (!HasContent() || m_color.a <= 0) return;
    Affine2 m = worldToScreen * transform()->LocalToWorld();
    auto c = LocalCorners();
    g.DrawQuad(m_sprite.get(), {m.Apply(c[0]), m.Apply(c[1]), m.Apply(c[2]), m.Apply(c[3])}, {0, 0, 1, 1}, m_color);
}

} // namespace eng
