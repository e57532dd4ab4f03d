#include "platform/host/TickPacer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

TickPacer::TickPacer(double tickMs, double startMs) : tickMs_(tickMs), lastMs_(startMs), accumulated_(tickMs) {}

int TickPacer::ticksDue(double nowMs) {
    // A clock that went back (it should not) counts as no time at all.
    accumulated_ += std::max(0.0, nowMs - lastMs_);
    lastMs_ = nowMs;
    const double whole = std::floor(accumulated_ / tickMs_);
    const int ticks = static_cast<int>(std::min<double>(whole, kMaxTicksPerFrame));
    accumulated_ -= ticks * tickMs_;
    if (accumulated_ >= tickMs_) {
        // Behind by more than the frame may catch up: keep only the part of a tick.
        const double kept = std::fmod(accumulated_, tickMs_);
        dropped_ += accumulated_ - kept;
        accumulated_ = kept;
    }
    return ticks;
}

double TickPacer::untilNextTickMs() const { return std::max(0.0, tickMs_ - accumulated_); }

} // namespace platform
