#include "platform/host/TickPacer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

TickPacer::TickPacer(double tickMs, double startMs) : tickMs_(tickMs), lastMs_(startMs), accumulated_(tickMs) {}

int TickPacer::ticksDue(double nowMs) {
    // A clock that went back (it should not) counts as no time at all.
    accumulated_ += std::max(0.0, nowMs - lastMs_);
    lastMs_ = nowMs;
    // Whole ticks, so that 500 ms held in binary as a hair less still makes its 15 ticks.
    const double whole = std::floor(accumulated_ / tickMs_ + kSlack);
    const int ticks = static_cast<int>(std::min<double>(whole, kMaxTicksPerFrame));
    if (whole > kMaxTicksPerFrame) {
        // Behind by more than a frame may catch up: keep only the part of a tick.
        const double kept = std::max(0.0, accumulated_ - whole * tickMs_);
        dropped_ += accumulated_ - ticks * tickMs_ - kept;
        accumulated_ = kept;
    } else {
        accumulated_ = std::max(0.0, accumulated_ - ticks * tickMs_);
    }
    return ticks;
}

double TickPacer::fraction() const { return std::clamp(accumulated_ / tickMs_, 0.0, 1.0); }

double TickPacer::untilNextTickMs() const { return std::max(0.0, tickMs_ - accumulated_); }

} // namespace platform
