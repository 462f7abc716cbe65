/*
 * Maps even progress to eased progress and drives a wrapped action with it. ActionEase is timed as
 * an interval of the inner action's length; its update sends t through easeValue to the inner
 * update, and the inner step is not used. outOf and inOutOf derive variants from one-argument
 * curves, while the power and elastic curves, which take a parameter, are written out.
 */
#include "engine/action/Easing.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve overshoots by about the same 10 % on each side as the one-sided ones.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// Each "in" curve below rises from 0 to 1; its "out" is the same motion played backwards, and
// its "in-out" is the "in" for the first half and the "out" for the second.
float outOf(float (*in)(float), float t) { return 1 - in(1 - t); }
// The halves meet at 0.5 because in(1) is 1. With cubicIn, t = 0.25 gives 0.125 / 2 = 0.0625 and t
// = 0.75 gives 1 - 0.0625 = 0.9375.
float inOutOf(float (*in)(float), float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Rescaled so it starts at 0 exactly rather than at 2^-10.
float exponentialIn(float t) { return (std::exp2(10 * t) - 1) / 1023.0f; }

float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
// Dips to about -0.2, twice as deep as backIn, because inOutOf halves it to the same -0.1.
float backInForInOut(float t) {
    return t * t * ((kBackInOutOvershoot + 1) * t - kBackInOutOvershoot);
}

float bounceOut(float t) {
    // Four falls, each a parabola touching 1, the later ones shorter and lower.
    constexpr float k = 7.5625f;
    // 7.5625 is 2.75 squared, so this fall reaches 1 at t = 1 / 2.75.
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        // Measures t from the middle of the arc. At both edges the offset is 0.5 / 2.75, giving
        // 0.25 + 0.75 = 1, so neighbouring arcs join without a jump.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float cubicIn(float t) { return t * t * t; }

float elasticIn(float t, float period) {
    // A shift of a quarter period puts the sine at -1 when t is 1, so the curve ends on 1. At t =
    // 0 a remainder of up to 2^-10 is possible, which easeValue's early return keeps out.
    float s = period / 4;
    float u = t - 1;
    return -std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / period);
}
float elasticOut(float t, float period) { return 1 - elasticIn(1 - t, period); }

}  // namespace

// NaN fails the t > 0 test as well and gives 0.
float easeValue(EaseCurve curve, float t, float parameter) {
    // The ends are exact for every curve, whatever rounding the formulas do.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (curve) {
        case EaseCurve::In:
        case EaseCurve::Out:
        case EaseCurve::InOut: {
            assert(parameter > 0 && "an ease rate must be above 0");
            float rate = parameter > 0 ? parameter : 1;
            if (curve == EaseCurve::In) return std::pow(t, rate);
            // This is the inverse function of In rather than outOf: at rate 2, t = 0.25 gives 0.5,
            // where outOf would give 0.4375.
            if (curve == EaseCurve::Out) return std::pow(t, 1 / rate);
            return t < 0.5f ? std::pow(2 * t, rate) / 2 : 1 - std::pow(2 - 2 * t, rate) / 2;
        }
        case EaseCurve::ExponentialIn: return exponentialIn(t);
        case EaseCurve::ExponentialOut: return outOf(exponentialIn, t);
        case EaseCurve::ExponentialInOut: return inOutOf(exponentialIn, t);
        case EaseCurve::BackIn: return backIn(t);
        case EaseCurve::BackOut: return outOf(backIn, t);
        case EaseCurve::BackInOut: return inOutOf(backInForInOut, t);
        case EaseCurve::BounceIn: return bounceIn(t);
        case EaseCurve::BounceOut: return bounceOut(t);
        case EaseCurve::BounceInOut: return inOutOf(bounceIn, t);
        case EaseCurve::SineIn: return sineIn(t);
        case EaseCurve::SineOut: return outOf(sineIn, t);
        case EaseCurve::SineInOut: return inOutOf(sineIn, t);
        case EaseCurve::CubicIn: return cubicIn(t);
        case EaseCurve::CubicOut: return outOf(cubicIn, t);
        case EaseCurve::CubicInOut: return inOutOf(cubicIn, t);
        case EaseCurve::ElasticIn:
        case EaseCurve::ElasticOut:
        case EaseCurve::ElasticInOut: {
            // elasticIn divides by the period, so a parameter of 0 or less is replaced.
            float period = parameter > 0 ? parameter : kDefaultElasticPeriod;
            if (curve == EaseCurve::ElasticIn) return elasticIn(t, period);
            if (curve == EaseCurve::ElasticOut) return elasticOut(t, period);
            return t < 0.5f ? elasticIn(2 * t, period) / 2 : 1 - elasticIn(2 - 2 * t, period) / 2;
        }
    }
    return t;
}

// --- the wrapper -----------------------------------------------------------------------------

bool ActionEase::init(ActionInterval* action, EaseCurve curve, float parameter) {
    if (!action) return false;
    if (dynamic_cast<Sequence*>(action) || dynamic_cast<Spawn*>(action) || dynamic_cast<Repeat*>(action))
        logOnce("ease-around-composite",
                "an easing around a sequence, spawn or repeat has no effect; ease its parts instead");
    inner_ = action;
    inner_->retain();
    curve_ = curve;
    parameter_ = parameter;
    // The length is copied once; a later setDuration on the inner action does not reach the
    // easing.
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
    innerRunning_ = true;
}

// Back and elastic curves pass values below 0 or above 1, so the inner update has to cope with
// them.
void ActionEase::update(float t) {
    if (innerRunning_) inner_->update(easeValue(curve_, t, parameter_));
}

void ActionEase::stop() {
    // The flag stops the inner action once per start, even when stop is called again.
    if (innerRunning_) {
        inner_->stop();
        innerRunning_ = false;
    }
    ActionInterval::stop();
}

}  // namespace engine
