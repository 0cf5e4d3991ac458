/*
 * Lets a scene object carry a tween set up through reflected fields. Start calls Play when
 * autoPlay is set; Play builds a tween on the object's transform from the current field values and
 * keeps its handle, through which Kill ends it.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace eng {

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
    t.Base<Behaviour>()
        .Field("animationType", &TweenAnimation::animationType)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("ease", &TweenAnimation::ease)
        .Field("relative", &TweenAnimation::relative)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Method("Play", &TweenAnimation::Play)
        .Method("Kill", &TweenAnimation::Kill);
}

void TweenAnimation::Start() {
    if (autoPlay) Play();
}

// Can be called again: the previous tween is killed first, so two never drive the transform
// together. Field changes made while a tween runs take effect at the next Play.
void TweenAnimation::Play() {
    m_tween.Kill();
    Transform* t = transform();
    switch (animationType) {
    case TweenAnimationType::LocalMove: m_tween = Tweens::LocalMove(t, endValue, duration); break;
    case TweenAnimationType::Scale: m_tween = Tweens::Scale(t, endValue, duration); break;
    case TweenAnimationType::Rotate: m_tween = Tweens::LocalRotate(t, endValue.z, duration); break;
    }
    // Set right after creation, because the relative flag is read when the tween starts.
    m_tween.SetDelay(delay).SetLoops(loops, loopType).SetEase(ease).SetRelative(relative);
}

void TweenAnimation::Kill() { m_tween.Kill(); }

} // namespace eng
