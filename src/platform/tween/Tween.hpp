#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Callback.hpp"
#include "platform/tween/Animation.hpp"
#include "platform/tween/Easing.hpp"

namespace platform {

// What a tween moves and how. Properties left unset are not touched.
struct TweenVars {
    std::optional<double> alpha, x, y, scaleX, scaleY;
    double delayMs = 0;
    Ease ease = Easing::linear;
    Callback<void()> onUpdate;   // after every step, the last one included
    Callback<void()> onComplete; // once, after the last step
    bool overwrite = false;      // Tweener::to: kill the target's other tweens first

    TweenVars& setAlpha(double v) { alpha = v; return *this; }
    TweenVars& setX(double v) { x = v; return *this; }
    TweenVars& setY(double v) { y = v; return *this; }
    TweenVars& setScale(double v) { scaleX = scaleY = v; return *this; }
    TweenVars& setScaleX(double v) { scaleX = v; return *this; }
    TweenVars& setScaleY(double v) { scaleY = v; return *this; }
    TweenVars& setDelay(double ms) { delayMs = ms; return *this; }
    TweenVars& setEase(Ease e) { ease = e; return *this; }
    TweenVars& setOnUpdate(Callback<void()> c) { onUpdate = std::move(c); return *this; }
    TweenVars& setOnComplete(Callback<void()> c) { onComplete = std::move(c); return *this; }
    TweenVars& setOverwrite(bool v) { overwrite = v; return *this; }
};

// Moves a display object's opacity, position and scale from where they are when the tween
// starts (after its delay) to the given values over `durationMs`. The target is held weakly:
// a tween whose target is gone ends quietly, with no further callbacks. At its duration the
// target stands exactly on the end values.
class Tween : public Animation {
public:
    static std::shared_ptr<Tween> create(const std::shared_ptr<DisplayObject>& target, double durationMs,
                                         TweenVars to);
    // Starts from the values set in `from` (given to the target at once) instead of the
    // target's own; only the properties of `from` are used.
    static std::shared_ptr<Tween> createFromTo(const std::shared_ptr<DisplayObject>& target, double durationMs,
                                               const TweenVars& from, TweenVars to);

    bool advanceTo(double elapsedMs) override;
    double totalMs() const override { return vars_.delayMs + duration_; }
    void killTweensOf(const DisplayObject* target) override;
    bool involves(const DisplayObject* target) const override;

    std::shared_ptr<DisplayObject> target() const { return target_.lock(); }
    double durationMs() const { return duration_; }
    const TweenVars& vars() const { return vars_; }

    enum class Prop { Alpha, X, Y, ScaleX, ScaleY };

private:
    Tween(const std::shared_ptr<DisplayObject>& target, double durationMs, TweenVars vars);
    struct Track {
        Prop prop;
        double from;
        double to;
        bool fromGiven;
    };
    void start(DisplayObject& target);
    std::weak_ptr<DisplayObject> target_;
    double duration_;
    TweenVars vars_;
    std::vector<Track> tracks_;
    bool started_ = false;
};

} // namespace platform
