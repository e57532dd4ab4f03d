#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Timeline.hpp"
#include "platform/tween/Tween.hpp"

namespace platform {

class DisplayObject;

// Runs tweens and timelines on the frame clock. The host calls update() once per frame; it
// reads Clock::global() and moves every running animation to that moment. An animation's time
// counts from the moment it was added.
class Tweener {
public:
    static Tweener& ins();
    Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    std::shared_ptr<Tween> to(const std::shared_ptr<DisplayObject>& target, double durationMs, TweenVars vars);
    std::shared_ptr<Tween> fromTo(const std::shared_ptr<DisplayObject>& target, double durationMs,
                                  const TweenVars& from, TweenVars to);
    // A new timeline, already running: fill it now, before the next update().
    std::shared_ptr<Timeline> timeline(TimelineVars vars = {});
    // Runs an animation made with Tween::create or Timeline::create, starting now.
    void add(std::shared_ptr<Animation> animation);

    // Kills every tween of the target, and every timeline with a tween of it still to run:
    // such a timeline is killed whole, so it can't run on to its completion callback later
    // (a screen shown again must not be hidden by the timeline of its last showing).
    void killTweensOf(const DisplayObject* target);
    void killAll();
    bool isTweening(const DisplayObject* target) const;
    size_t runningCount() const;

    void update();

private:
    struct Running {
        double startMs;
        std::shared_ptr<Animation> anim;
    };
    std::vector<Running> running_;
};

} // namespace platform
