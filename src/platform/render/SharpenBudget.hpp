#pragma once
#include <chrono>

namespace platform {

// How much of one render may go to drawing bitmaps anew at the target's scale (see
// BitmapData::sharpAt). A change of window size asks for every frame and backdrop again at the
// new scale; drawn all in one frame that is a visible freeze, so each render draws what fits in
// its share of time and shows the rest resampled, to be drawn on a later render. The first
// piece of a render is always allowed, so every render makes progress.
class SharpenBudget {
public:
    // A negative `ms` never runs out.
    explicit SharpenBudget(double ms);

    // Whether one more piece may be drawn now; a refusal is remembered (leftOver).
    bool allows();
    bool leftOver() const { return refused_; }

private:
    using Clock = std::chrono::steady_clock;
    double ms_;
    Clock::time_point start_;
    bool started_ = false;
    bool refused_ = false;
};

} // namespace platform
