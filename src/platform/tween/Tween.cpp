/*
 * Moves properties of a display object along an easing curve. Construction makes one track per
 * property set; the first step past the delay fills in the start values, and each step then
 * computes progress, sets the properties and runs the callbacks. A finished tween ignores further
 * steps.
 */
#include "platform/tween/Tween.hpp"

#include <algorithm>

#include "platform/display/DisplayObject.hpp"

namespace platform {

namespace {

double get(const DisplayObject& d, Tween::Prop p) {
    switch (p) {
    case Tween::Prop::Alpha: return d.alpha();
    case Tween::Prop::X: return d.x();
    case Tween::Prop::Y: return d.y();
    case Tween::Prop::ScaleX: return d.scaleX();
    case Tween::Prop::ScaleY: return d.scaleY();
    }
    return 0;
}

void set(DisplayObject& d, Tween::Prop p, double v) {
    switch (p) {
    case Tween::Prop::Alpha: d.setAlpha(v); break;
    case Tween::Prop::X: d.setX(v); break;
    case Tween::Prop::Y: d.setY(v); break;
    case Tween::Prop::ScaleX: d.setScaleX(v); break;
    case Tween::Prop::ScaleY: d.setScaleY(v); break;
    }
}

template <class F>
void forEachSet(const TweenVars& v, F f) {
    if (v.alpha) f(Tween::Prop::Alpha, *v.alpha);
    if (v.x) f(Tween::Prop::X, *v.x);
    if (v.y) f(Tween::Prop::Y, *v.y);
    if (v.scaleX) f(Tween::Prop::ScaleX, *v.scaleX);
    if (v.scaleY) f(Tween::Prop::ScaleY, *v.scaleY);
}

} // namespace

Tween::Tween(const std::shared_ptr<DisplayObject>& target, double durationMs, TweenVars vars)
    : target_(target), duration_(std::max(0.0, durationMs)), vars_(std::move(vars)) {
    vars_.delayMs = std::max(0.0, vars_.delayMs);
    if (!vars_.ease) vars_.ease = Easing::linear;
    // The start value 0 is a placeholder until start() or createFromTo() fills it in.
    forEachSet(vars_, [&](Prop p, double to) { tracks_.push_back({p, 0, to, false}); });
}

std::shared_ptr<Tween> Tween::create(const std::shared_ptr<DisplayObject>& target, double durationMs,
                                     TweenVars to) {
    return std::shared_ptr<Tween>(new Tween(target, durationMs, std::move(to)));
}

std::shared_ptr<Tween> Tween::createFromTo(const std::shared_ptr<DisplayObject>& target, double durationMs,
                                           const TweenVars& from, TweenVars to) {
    auto tween = create(target, durationMs, std::move(to));
    // A property given only in `from` is set on the target but has no track, so it doesn't move
    // afterwards.
    forEachSet(from, [&](Prop p, double v) {
        for (Track& t : tween->tracks_)
            if (t.prop == p) t = {p, v, t.to, true};
        if (target) set(*target, p, v);
    });
    return tween;
}

void Tween::start(DisplayObject& target) {
    // Read after the delay, so changes made to the target while waiting count.
    for (Track& t : tracks_)
        if (!t.fromGiven) t.from = get(target, t.prop);
    started_ = true;
}

bool Tween::advanceTo(double elapsedMs) {
    if (finished()) return true;
    auto target = target_.lock();
    if (!target) {
        killed_ = true; // the object is gone: end without a word
        return true;
    }
    if (elapsedMs < vars_.delayMs) return false;
    if (!started_) start(*target);
    // A zero duration jumps to the end and avoids dividing by zero. With delay 200, duration 400
    // and elapsed 300, t is 0.25; quadIn makes it 0.0625, so a track from 0 to 80 stands at 5.
    const double t = duration_ <= 0 ? 1 : std::min(1.0, (elapsedMs - vars_.delayMs) / duration_);
    const double eased = vars_.ease(t);
    // The end value is used directly, because the sum could miss it by rounding.
    for (const Track& track : tracks_)
        set(*target, track.prop, t >= 1 ? track.to : track.from + (track.to - track.from) * eased);
    target.reset(); // the step's callbacks may destroy it
    vars_.onUpdate();
    if (killed_) return true; // killed from its own onUpdate
    if (t < 1) return false;
    completed_ = true;
    vars_.onComplete();
    return true;
}

void Tween::killTweensOf(const DisplayObject* target) {
    if (involves(target)) kill();
}

bool Tween::involves(const DisplayObject* target) const {
    auto t = target_.lock();
    // A lost target locks to null, which must not match a null argument.
    return t && t.get() == target;
}

} // namespace platform
