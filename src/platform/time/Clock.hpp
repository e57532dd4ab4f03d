#pragma once
#include <chrono>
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

} // namespace platform
