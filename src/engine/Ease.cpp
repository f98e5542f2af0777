/*
 * Turns a tween's progress into the eased share for the built-in curves and gives each curve its
 * name. Easing::Evaluate is the gate: it clamps the progress, settles both end points and replaces
 * unusable parameters, then hands doubles to the file-local Evaluate. That switch picks the
 * formula, leaving bounce and elastic to helpers and computing the rest in place. Nothing here
 * keeps state between calls.
 */
#include "engine/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = kPi * 2.0;

// n is d squared, so neighbouring arcs meet at exactly 1: at t = 1/d the first gives n / (d * d) =
// 1. The later arcs dip to 0.75, 0.9375 and 0.984375 at their middles. At t = 1 the last gives
// 0.125 * 0.125 + 0.984375 = 1.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Amplitude below 1 reads as 1; the phase shift follows from the amplitude and the period.
double ElasticShift(double& amplitude, double period) {
    // The raised amplitude goes back through the reference, since callers multiply by it
    // afterwards. It also keeps 1 / amplitude within the range of asin. At amplitude 1 the asin is
    // pi/2, which gives the same period / 4.
    if (amplitude < 1.0) {
        amplitude = 1.0;
        return period / 4.0;
    }
    return period / kTwoPi * std::asin(1.0 / amplitude);
}

double InElastic(double t, double a, double p) {
    // At t = 0 the formula can be off by up to 2^-10 times the amplitude, so the ends are returned
    // directly.
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    // The period is a divisor below, and the shift is derived from it, so 0 has to be replaced
    // before ElasticShift runs.
    if (p == 0.0) p = 0.3;
    double s = ElasticShift(a, p);
    // Now t runs from -1 to 0 and the envelope grows from 2^-10 to 1. At the end the shift makes a
    // * sin(...) equal -1, so the negated product lands on 1 for any amplitude.
    t -= 1.0;
    return -(a * std::pow(2.0, 10.0 * t) * std::sin((t - s) * kTwoPi / p));
}

double OutElastic(double t, double a, double p) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    if (p == 0.0) p = 0.3;
    double s = ElasticShift(a, p);
    // The decaying counterpart: at t = 0 the product is -1 and the added 1 brings it to 0, after
    // which the swings die out around 1.
    return a * std::pow(2.0, -10.0 * t) * std::sin((t - s) * kTwoPi / p) + 1.0;
}

double InOutElastic(double t, double a, double p) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    if (p == 0.0) p = 0.3 * 1.5;
    double s = ElasticShift(a, p);
    // Progress 0.25 becomes -0.5 and takes the growing half, 0.75 becomes 0.5 and takes the
    // decaying one. Both halves give 0.5 at the middle.
    t = t * 2.0 - 1.0;
    if (t < 0.0) return -0.5 * (a * std::pow(2.0, 10.0 * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0, -10.0 * t) * std::sin((t - s) * kTwoPi / p) * 0.5 + 1.0;
}

// Expects t within [0, 1] and finite s and p. The one parameter s is the overshoot for Back and
// the amplitude for Elastic. Unset runs linearly here, as no default ease is looked up at this
// level.
double Evaluate(Ease ease, double t, double s, double p) {
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5 * (std::cos(kPi * t) - 1.0);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0);
        // Two half-size copies of the curve that meet at 0.5. The factor of the lower half is
        // 2^(power - 1), so 2, 4, 8 and 16 for Quad to Quint; another factor would make a jump in
        // the middle.
        case Ease::InOutQuad: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0 - std::pow(1.0 - t, 3.0);
        case Ease::InOutCubic: return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0 - std::pow(1.0 - t, 4.0);
        case Ease::InOutQuart: return t < 0.5 ? 8.0 * std::pow(t, 4.0) : 1.0 - std::pow(-2.0 * t + 2.0, 4.0) / 2.0;
        case Ease::InQuint: return std::pow(t, 5.0);
        case Ease::OutQuint: return 1.0 - std::pow(1.0 - t, 5.0);
        case Ease::InOutQuint: return t < 0.5 ? 16.0 * std::pow(t, 5.0) : 1.0 - std::pow(-2.0 * t + 2.0, 5.0) / 2.0;
        case Ease::InExpo: return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo: return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            if (t <= 0.0) return 0.0;
            if (t >= 1.0) return 1.0;
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        // The radicand is non-negative only for t within [-1, 1]; the clamp in Easing::Evaluate
        // keeps the Circ curves from giving NaN.
        case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2.0)) + 1.0) / 2.0;
        case Ease::InElastic: return InElastic(t, s, p);
        case Ease::OutElastic: return OutElastic(t, s, p);
        case Ease::InOutElastic: return InOutElastic(t, s, p);
        // Negative while t < s / (s + 1), about 0.63 for the default overshoot: this is the pull
        // back before the start.
        case Ease::InBack: return t * t * ((s + 1.0) * t - s);
        case Ease::OutBack: {
            double u = t - 1.0;
            return 1.0 + (s + 1.0) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            double s2 = s * 1.525;
            double u = 2.0 * t;
            if (u < 1.0) return (u * u * ((s2 + 1.0) * u - s2)) / 2.0;
            u -= 2.0;
            return (u * u * ((s2 + 1.0) * u + s2) + 2.0) / 2.0;
        }
        case Ease::InBounce: return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value that is no enumerator, for example from a cast; it then eases
    // linearly.
    return t;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // NaN is tested first because both comparisons are false for it and it would otherwise pass
    // the clamp.
    double x = std::isnan(t) ? 0.0 : (t < 0.0f ? 0.0 : (t > 1.0f ? 1.0 : static_cast<double>(t)));
    // The end points are exact whatever rounding the formula has.
    if (x == 0.0) return 0.0f;
    if (x == 1.0) return 1.0f;
    double s = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : kDefaultOvershoot;
    // Zero is the signal for the elastic helpers to choose their own default period, so negative
    // and non-finite periods end up there too.
    double p = std::isfinite(period) && period > 0.0f ? period : 0.0;
    // The namespace is spelled out because the plain name would find this class's own Evaluate.
    return static_cast<float>(engine::Evaluate(ease, x, s, p));
}

// The names are string literals, so the pointer stays valid and must not be freed.
const char* Easing::Name(Ease ease) {
    switch (ease) {
        case Ease::Unset: return "Unset";
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::InCirc: return "InCirc";
        case Ease::OutCirc: return "OutCirc";
        case Ease::InOutCirc: return "InOutCirc";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "Unset";
}

}  // namespace engine
