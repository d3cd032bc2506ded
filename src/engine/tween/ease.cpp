/*
 * Computes easing curves for tweens. EaseValue clamps the progress and picks the curve. Apart from
 * linear, a family is built from one base shape: Out mirrors an "in" curve, and InOut joins two
 * half-size copies of it. Bounce is the exception, as its base is the "out" form and InBounce
 * mirrors that.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

// Sets the overshoot: with this value InBack dips to about -0.1.
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness. Each later piece shifts t to the bottom of its arc and adds
// that bottom's height; at t = 1 the last gives 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// The in-out form of any curve: first half is "in" squeezed, second half its mirror.
template <class In>
float InOut(float t, In in) {
    // The halves meet at 0.5. For InQuad at t = 0.75 the result is 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float InExpo(float t) {
    // The power gives 2^-10 at t = 0, so the start is pinned to 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float InElastic(float t) {
    // The ends are pinned because the wave below is not 0 at t = 0.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

template <float (*In)(float)>
float Out(float t) {
    return 1 - In(1 - t);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Only the input is limited; back and elastic results still leave [0, 1].
    t = mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out<InQuad>(t);
        case Ease::InOutQuad:
            return InOut(t, InQuad);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out<InCubic>(t);
        case Ease::InOutCubic:
            return InOut(t, InCubic);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out<InSine>(t);
        case Ease::InOutSine:
            return InOut(t, InSine);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1 : Out<InExpo>(t);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out<InBack>(t);
        case Ease::InOutBack:
            return InOut(t, InBack);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out<InElastic>(t);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
    }
    return t;
}

}  // namespace engine
