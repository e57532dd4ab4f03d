/*
 * Keeps a list of running animations, each with the clock reading at which it was added, and on
 * update() moves each unfinished one to its elapsed time. Killing only marks an animation; its
 * entry stays in the list until the next update() sweeps it out, so the queries skip finished
 * entries.
 */
#include "platform/tween/Tweener.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/time/Clock.hpp"

namespace platform {

namespace {
// Never cleared, so a second construction throws even after the first object is gone, whether it
// comes through ins() or directly.
bool& existed() {
    static bool flag = false;
    return flag;
}
} // namespace

Tweener& Tweener::ins() {
    static Tweener tweener;
    return tweener;
}

Tweener::Tweener() {
    if (existed()) throw std::logic_error("Tweener has already existed");
    existed() = true;
}

std::shared_ptr<Tween> Tweener::to(const std::shared_ptr<DisplayObject>& target, double durationMs,
                                   TweenVars vars) {
    // Must come before add(), or the new tween would be killed with the others.
    if (vars.overwrite) killTweensOf(target.get());
    auto tween = Tween::create(target, durationMs, std::move(vars));
    add(tween);
    return tween;
}

std::shared_ptr<Tween> Tweener::fromTo(const std::shared_ptr<DisplayObject>& target, double durationMs,
                                       const TweenVars& from, TweenVars to) {
    if (to.overwrite) killTweensOf(target.get());
    auto tween = Tween::createFromTo(target, durationMs, from, std::move(to));
    add(tween);
    return tween;
}

std::shared_ptr<Timeline> Tweener::timeline(TimelineVars vars) {
    auto line = Timeline::create(std::move(vars));
    add(line);
    return line;
}

void Tweener::add(std::shared_ptr<Animation> animation) {
    if (!animation || animation->finished()) return;
    // Adding an animation still in the list keeps its first start time.
    for (const Running& r : running_)
        if (r.anim == animation) return;
    running_.push_back({Clock::global().nowMs(), std::move(animation)});
}

void Tweener::killTweensOf(const DisplayObject* target) {
    if (!target) return;
    for (const Running& r : running_)
        if (r.anim->involves(target)) r.anim->kill();
}

void Tweener::killAll() {
    for (const Running& r : running_) r.anim->kill();
}

bool Tweener::isTweening(const DisplayObject* target) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const Running& r) { return !r.anim->finished() && r.anim->involves(target); });
}

size_t Tweener::runningCount() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                             [](const Running& r) { return !r.anim->finished(); }));
}

void Tweener::update() {
    const double now = Clock::global().nowMs();
    // Callbacks may add and kill animations: work on a snapshot, then sweep the list.
    const std::vector<Running> snapshot = running_;
    // Finished is checked at each turn because an earlier callback in this pass may have killed
    // the animation. One added at 1000 gets 250 when the clock reads 1250.
    for (const Running& r : snapshot)
        if (!r.anim->finished()) r.anim->advanceTo(elapsedMs(r.startMs, now));
    // Sweeps the live list, so animations added by callbacks stay for the next update.
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return r.anim->finished(); }),
                   running_.end());
}

} // namespace platform
