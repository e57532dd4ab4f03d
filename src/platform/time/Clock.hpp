#pragma once
#include <chrono>
#include <cmath>
#include <memory>

namespace platform {

// The host's millisecond clock. Only differences matter; time enters the program here alone.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;

    // The clock the program reads (set by the host; a virtual clock until then).
    static Clock& global();
    static void setGlobal(std::shared_ptr<Clock> c);
};

// Advances only when told: headless play and tests.
class VirtualClock : public Clock {
public:
    double nowMs() const override { return now_; }
    void advance(double ms) { now_ += ms; }
    void set(double ms) { now_ = ms; }

private:
    double now_ = 0;
};

class SteadyClock : public Clock {
public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double nowMs() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Milliseconds on the global clock.
inline double getTimer() { return Clock::global().nowMs(); }

// The time from one clock reading to another, in ms, without the readings' rounding noise.
// Game time reads n * 1000 / 30 at tick n, which no double holds exactly: the bare difference
// of two readings wobbles in its last bits with n, so a timer or a tween whose length is a
// whole number of ticks (1000 ms is 30) would end a tick early or late depending on the tick it
// began on. Snapped to a nanosecond, the difference depends only on the ticks between.
inline double elapsedMs(double fromMs, double toMs) {
    constexpr double kPerMs = 1e6;
    return std::round((toMs - fromMs) * kPerMs) / kPerMs;
}

} // namespace platform
