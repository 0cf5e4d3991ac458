#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

enum class TweenAnimationType { LocalMove, Scale, Rotate };

// A tween authored in a scene: moves, scales or turns its object when it starts, so
// pictures can bob, pulse and spin without code.
class TweenAnimation : public Behaviour {
public:
    TweenAnimationType animationType = TweenAnimationType::Scale;
    // Position or scale to reach; Rotate uses z as the angle in degrees.
    Vector3 endValue{1, 1, 1};
    float duration = 1;
    float delay = 0;
    int loops = 1;  // -1 for ever
    LoopType loopType = LoopType::Yoyo;
    Ease ease = DefaultEase;
    bool relative = false;
    bool autoPlay = true;

    void Start() override;
    void Play();
    void Kill();

    static void Describe(TypeBuilder<TweenAnimation>& t);

private:
    TweenHandle m_tween;
};

} // namespace eng
