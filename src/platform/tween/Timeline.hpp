#pragma once
#include <memory>
#include <vector>

#include "platform/core/Callback.hpp"
#include "platform/tween/Animation.hpp"

namespace platform {

struct TimelineVars {
    double delayMs = 0;          // before the first item
    Callback<void()> onUpdate;   // after every step of the timeline
    Callback<void()> onComplete; // once, after its last item and wait

    TimelineVars& setDelay(double ms) { delayMs = ms; return *this; }
    TimelineVars& setOnUpdate(Callback<void()> c) { onUpdate = std::move(c); return *this; }
    TimelineVars& setOnComplete(Callback<void()> c) { onComplete = std::move(c); return *this; }
};

// Tweens (or other timelines) and waits laid out on one time line. append() places an item
// after everything placed so far, appendWait() leaves a gap, insert() places an item at a
// given time. Items are driven only by their timeline: don't also hand them to the Tweener.
// Each item starts from wherever its target is when its turn comes, so "scale to 1, wait,
// scale to 0" works as it reads.
class Timeline : public Animation {
public:
    static std::shared_ptr<Timeline> create(TimelineVars vars = {});

    Timeline& append(std::shared_ptr<Animation> item);
    Timeline& appendWait(double ms);
    Timeline& insert(std::shared_ptr<Animation> item, double atMs);

    // From the end of the delay to the end of the last item or wait.
    double durationMs() const { return end_; }
    double totalMs() const override { return vars_.delayMs + end_; }
    bool advanceTo(double elapsedMs) override;
    void killTweensOf(const DisplayObject* target) override;
    bool involves(const DisplayObject* target) const override;

private:
    explicit Timeline(TimelineVars vars);
    struct Item {
        double startMs;
        std::shared_ptr<Animation> anim;
    };
    TimelineVars vars_;
    std::vector<Item> items_; // by start time; items of equal start in the order placed
    double end_ = 0;
};

} // namespace platform
