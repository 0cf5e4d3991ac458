/*
 * Draws a sprite or plain colour as one quad. Draw takes the local rectangle, shrinks it to the
 * sprite's shape if asked, cuts it and the texture coordinates to the filled part, and transforms
 * the corners to screen space last. Fitting comes before filling, so the fill fraction applies to
 * the visible picture.
 */
#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Property<std::shared_ptr<Sprite>>("sprite", &Image::sprite, &Image::SetSprite)
        .Property<Type>("imageType", &Image::type, &Image::SetType)
        .Property<FillMethod>("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Property<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property<FillOrigin>("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Property<bool>("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
}

void Image::SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !m_sprite || m_sprite->empty()) return;
    float perPixel = 100.0f / m_sprite->pixelsPerUnit();
    rt->SetSizeDelta({m_sprite->width() * perPixel, m_sprite->height() * perPixel});
}

void Image::Draw(Graphics& g, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor(groupAlpha);
    if (c.a <= 0) return;
    Rect r = rt->rect();
    if (m_preserveAspect && m_sprite && !m_sprite->empty() && r.width > 0 && r.height > 0) {
        // The largest rectangle of the sprite's shape inside r, placed by the pivot.
        float aspect = static_cast<float>(m_sprite->width()) / static_cast<float>(m_sprite->height());
        Vector2 pivot = rt->pivot();
        // A square sprite in a 200 x 100 rectangle has 2 > 1, so the width becomes 100; the spare
        // 100 is shared by the pivot, and pivot 0.5 moves x by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    Rect uv{0, 0, 1, 1};
    if (m_type == Type::Filled) {
        float f = m_fillAmount;
        if (f <= 0) return;
        // Right and Top have the same value, so this test serves vertical fills too.
        bool fromFar = m_fillOrigin == FillOrigin::Right;
        if (m_fillMethod == FillMethod::Horizontal) {
            if (fromFar) {
                // Position and texture coordinates move together, so the picture is cut and not
                // squeezed. A quarter fill from the right of a 200 wide rectangle moves x by 150,
                // starts uv at 0.75 and leaves a width of 50.
                r.x += r.width * (1 - f);
                uv.x = 1 - f;
            }
            r.width *= f;
            uv.width = f;
        } else {
            if (fromFar) {
                r.y += r.height * (1 - f);
                uv.y = 1 - f;
            }
            r.height *= f;
            uv.height = f;
        }
    }
    Affine2 m = rt->LocalToWorld();
    g.DrawQuad(m_sprite.get(), {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMax(), r.yMax()}),
                                m.Apply({r.xMin(), r.yMax()})},
               uv, c);
}

} // namespace eng
