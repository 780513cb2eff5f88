#pragma once

namespace Tween {

// The easing functions tweens can follow. Each maps the normalised time of a tween (0 at its start,
// 1 at its end) to the fraction of the way from the start value to the end value. All start at 0
// and end at 1; the back and elastic families overshoot in between.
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

// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction at normalised time t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

// The enumerator's name, e.g. "OutQuad".
const char* ToString(Ease ease);

}  // namespace Tween
