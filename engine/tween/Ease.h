#pragma once

namespace eng {

// Shape of a tween's progress over its duration. Each curve maps 0 to 0 and 1 to 1;
// the Back and Elastic curves overshoot in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// What a tween uses unless it is given another: a quick start that settles gently, the
// easing game code means when it names none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t, which is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

} // namespace eng
