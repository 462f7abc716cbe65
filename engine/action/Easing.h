// Easings: wrappers that run an interval action along a curve of its progress instead of
// evenly. Every curve starts at exactly 0 and ends at exactly 1, so an eased action ends where
// the plain one would; back and elastic curves overshoot in between.
//
//     node->runAction(EaseBackOut::create(ScaleTo::create(0.25f, 1)));
//     node->runAction(EaseIn::create(MoveBy::create(0.4f, {170, 0}), 1.5f));
//
// An easing drives its action through update(progress), so it wraps one action that changes the
// node by its progress (moves, jumps, curves, scales, turns, fades, tints, blinks, targeted
// actions); sequences, spawns and repeats are stepped by time and take no easing.
//
// Sections: curves · the wrapper · named easings.
#pragma once

#include "engine/action/Action.h"

namespace engine {

// --- curves ----------------------------------------------------------------------------------

enum class EaseCurve {
    In, Out, InOut,  // power curves of a given rate
    ExponentialIn, ExponentialOut, ExponentialInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
    SineIn, SineOut, SineInOut,
    CubicIn, CubicOut, CubicInOut,
    ElasticIn, ElasticOut, ElasticInOut,  // with a period
};

constexpr bool easeTakesRate(EaseCurve c) {
    return c == EaseCurve::In || c == EaseCurve::Out || c == EaseCurve::InOut;
}
constexpr bool easeTakesPeriod(EaseCurve c) {
    return c == EaseCurve::ElasticIn || c == EaseCurve::ElasticOut || c == EaseCurve::ElasticInOut;
}
inline constexpr float kDefaultElasticPeriod = 0.3f;

// The curve that plays the same motion backwards: in and out swap, in-out stays.
constexpr EaseCurve mirroredEase(EaseCurve c) {
    switch (c) {
        case EaseCurve::In: return EaseCurve::Out;
        case EaseCurve::Out: return EaseCurve::In;
        case EaseCurve::ExponentialIn: return EaseCurve::ExponentialOut;
        case EaseCurve::ExponentialOut: return EaseCurve::ExponentialIn;
        case EaseCurve::BackIn: return EaseCurve::BackOut;
        case EaseCurve::BackOut: return EaseCurve::BackIn;
        case EaseCurve::BounceIn: return EaseCurve::BounceOut;
        case EaseCurve::BounceOut: return EaseCurve::BounceIn;
        case EaseCurve::SineIn: return EaseCurve::SineOut;
        case EaseCurve::SineOut: return EaseCurve::SineIn;
        case EaseCurve::CubicIn: return EaseCurve::CubicOut;
        case EaseCurve::CubicOut: return EaseCurve::CubicIn;
        case EaseCurve::ElasticIn: return EaseCurve::ElasticOut;
        case EaseCurve::ElasticOut: return EaseCurve::ElasticIn;
        default: return c;
    }
}

// The eased progress for t in [0, 1]; `parameter` is the rate of the power curves (above 0) and
// the period of the elastic ones, and is ignored by the rest. t outside [0, 1] is clamped.
float easeValue(EaseCurve curve, float t, float parameter = 0);

// --- the wrapper -----------------------------------------------------------------------------

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action, EaseCurve curve, float parameter);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_; }
    EaseCurve getCurve() const { return curve_; }
    float getParameter() const { return parameter_; }
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    ~ActionEase() override;

protected:
    ActionInterval* inner_ = nullptr;
    EaseCurve curve_ = EaseCurve::In;
    float parameter_ = 0;
    bool innerRunning_ = false;
};

// One class per curve, so game code names the easing it wants.
template <EaseCurve C>
class Ease final : public ActionEase {
public:
    static Ease* create(ActionInterval* action)
        requires(!easeTakesRate(C) && !easeTakesPeriod(C))
    {
        return createWith(action, 0);
    }
    static Ease* create(ActionInterval* action, float rate)
        requires(easeTakesRate(C))
    {
        return createWith(action, rate);
    }
    static Ease* create(ActionInterval* action, float period = kDefaultElasticPeriod)
        requires(easeTakesPeriod(C))
    {
        return createWith(action, period);
    }
    static Ease* createWith(ActionInterval* action, float parameter) {
        auto* ease = new Ease();
        if (ease->init(action, C, parameter)) {
            ease->autorelease();
            return ease;
        }
        ease->release();
        return nullptr;
    }
    Ease* clone() const override { return createWith(inner_->clone(), parameter_); }
    // The inner action reversed, on the mirrored curve; none when the action has no reverse.
    ActionEase* reverse() const override {
        ActionInterval* r = inner_->reverse();
        return r ? Ease<mirroredEase(C)>::createWith(r, parameter_) : nullptr;
    }

private:
    Ease() = default;
};

// --- named easings ---------------------------------------------------------------------------

using EaseIn = Ease<EaseCurve::In>;
using EaseOut = Ease<EaseCurve::Out>;
using EaseInOut = Ease<EaseCurve::InOut>;
using EaseExponentialIn = Ease<EaseCurve::ExponentialIn>;
using EaseExponentialOut = Ease<EaseCurve::ExponentialOut>;
using EaseExponentialInOut = Ease<EaseCurve::ExponentialInOut>;
using EaseBackIn = Ease<EaseCurve::BackIn>;
using EaseBackOut = Ease<EaseCurve::BackOut>;
using EaseBackInOut = Ease<EaseCurve::BackInOut>;
using EaseBounceIn = Ease<EaseCurve::BounceIn>;
using EaseBounceOut = Ease<EaseCurve::BounceOut>;
using EaseBounceInOut = Ease<EaseCurve::BounceInOut>;
using EaseSineIn = Ease<EaseCurve::SineIn>;
using EaseSineOut = Ease<EaseCurve::SineOut>;
using EaseSineInOut = Ease<EaseCurve::SineInOut>;
using EaseCubicIn = Ease<EaseCurve::CubicIn>;
using EaseCubicOut = Ease<EaseCurve::CubicOut>;
using EaseCubicInOut = Ease<EaseCurve::CubicInOut>;
using EaseElasticIn = Ease<EaseCurve::ElasticIn>;
using EaseElasticOut = Ease<EaseCurve::ElasticOut>;
using EaseElasticInOut = Ease<EaseCurve::ElasticInOut>;

}  // namespace engine
