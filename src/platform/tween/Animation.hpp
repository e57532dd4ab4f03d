#pragma once
#include "platform/core/Object.hpp"

namespace platform {

class DisplayObject;

// Something the tweener drives by time: a tween or a timeline. It is told how long ago it was
// started (its own delay included) and moves its targets to that moment.
class Animation : public Object {
public:
    // Moves to `elapsedMs` after the start; true once the animation has finished (completed,
    // killed, or ended because its target is gone). Never runs again after that.
    virtual bool advanceTo(double elapsedMs) = 0;
    // Delay plus running time.
    virtual double totalMs() const = 0;
    // Kills this animation, or the parts of it, that move `target`.
    virtual void killTweensOf(const DisplayObject* target) = 0;
    virtual bool involves(const DisplayObject* target) const = 0;

    // No further steps and no completion callback.
    void kill() { killed_ = true; }
    bool killed() const { return killed_; }
    bool completed() const { return completed_; }
    bool finished() const { return killed_ || completed_; }

protected:
    bool killed_ = false;
    bool completed_ = false;
};

} // namespace platform
