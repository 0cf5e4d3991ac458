/*
 * Computes a graphic's tint on demand from a start colour, a target and a start time, so a fade
 * needs no update per frame. CrossFadeColor records those values, and DrawColor combines the
 * result with the colour and group alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Base<Behaviour>()
        .Property<Color>("color", &Graphic::color, &Graphic::SetColor)
        .Property<bool>("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
        .Property<bool>("blocksWorld", &Graphic::blocksWorld, &Graphic::SetBlocksWorld);
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

float Graphic::Now() const { return m_tintRealTime ? Time::unscaledTime() : Time::time(); }

Color Graphic::tint() const {
    // A zero duration means the target holds at once, and it must not reach the division. Halfway
    // through a fade from 1 to 0.5 the channel is 0.75.
    if (m_tintDuration <= 0) return m_tintTo;
    float t = (Now() - m_tintStart) / m_tintDuration;
    return Color::Lerp(m_tintFrom, m_tintTo, Mathf::Clamp01(t));
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before the fields change, so a fade that interrupts another starts from the tint now
    // shown and does not jump.
    Color current = tint();
    if (!useAlpha) target.a = current.a;
    m_tintFrom = current;
    m_tintTo = target;
    m_tintRealTime = ignoreTimeScale;
    m_tintDuration = duration > 0 ? duration : 0;
    m_tintStart = Now();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint();
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = m_color * tint();
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

} // namespace eng
