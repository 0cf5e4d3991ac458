#pragma once
#include <concepts>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

// Making and stopping tweens. Every tween runs on game time with the default ease
// (OutQuad), once, without delay, until its handle says otherwise; it reads its start
// value when it starts and dies quietly with its target.
namespace eng::Tweens {

// Transform tweens; the target is the transform. Rotation is z in degrees, taken as it
// is (0 -> 360 turns once round). Axis moves leave the other coordinates free, so two
// axis tweens on one transform do not fight.
TweenHandle Move(Transform* target, Vector3 end, float duration);
TweenHandle MoveX(Transform* target, float endX, float duration);
TweenHandle MoveY(Transform* target, float endY, float duration);
TweenHandle LocalMove(Transform* target, Vector3 end, float duration);
TweenHandle LocalMoveX(Transform* target, float endX, float duration);
TweenHandle LocalMoveY(Transform* target, float endY, float duration);
TweenHandle Scale(Transform* target, Vector3 end, float duration);
TweenHandle Scale(Transform* target, float uniformEnd, float duration);
TweenHandle Rotate(Transform* target, float endDegrees, float duration);
TweenHandle LocalRotate(Transform* target, float endDegrees, float duration);

// Any value through a getter and a setter. The target (may be null for a tween tied to
// nothing) is what Kill(target) finds and what ends the tween when destroyed.
TweenHandle To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
TweenHandle To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
               float duration);
TweenHandle To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
               float duration);
TweenHandle To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
               float duration);

// The alpha of a colour only: red, green and blue are read afresh at each step, so a
// tint set while the fade runs stays.
TweenHandle Fade(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                 float duration);
// An alpha that is a plain float (an interface group's alpha).
TweenHandle Fade(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
                 float duration);

// Components that carry a colour (sprite renderers, interface images) or an alpha
// (interface groups) are tweened through those accessors, with the component as target.
template <typename T>
concept HasColor = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <typename T>
concept HasAlpha = std::derived_from<T, Object> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

// Logs that a tween had nothing to work on and gives the empty handle.
TweenHandle NoTarget(const char* what, const char* kind);

template <HasColor T> TweenHandle Fade(T* target, float endAlpha, float duration) {
    if (!target) return NoTarget("Fade", "component");
    return Fade(
        target, [target] { return Color(target->color()); }, [target](Color c) { target->SetColor(c); }, endAlpha,
        duration);
}

template <HasColor T> TweenHandle ColorTo(T* target, Color end, float duration) {
    if (!target) return NoTarget("ColorTo", "component");
    return To(
        target, [target] { return Color(target->color()); }, [target](Color c) { target->SetColor(c); }, end,
        duration);
}

template <HasAlpha T> TweenHandle Fade(T* target, float endAlpha, float duration) {
    if (!target) return NoTarget("Fade", "component");
    return Fade(
        target, [target] { return static_cast<float>(target->alpha()); }, [target](float a) { target->SetAlpha(a); },
        endAlpha, duration);
}

// An empty sequence; a target makes it findable by Kill(target) and ends it with that
// object, which a sequence whose callbacks reach that object should have.
SequenceHandle Sequence(Object* target = nullptr);

// Kill or complete the top-level tweens whose target is exactly this object (tweens in
// sequences follow their sequence). Return how many there were.
int Kill(const Object* target, bool complete = false);
int Complete(const Object* target);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);
// Live top-level tweens of the running engine.
int ActiveCount();

} // namespace eng::Tweens
