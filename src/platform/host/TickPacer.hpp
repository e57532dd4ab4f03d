#pragma once

namespace platform {

// Decides, frame by frame, how many fixed ticks of game time the window runs: real time goes
// into an accumulator, and every whole tick's worth that it holds comes out as one tick. After
// a stall (a slow frame, a machine busy elsewhere, a window being dragged) at most
// kMaxTicksPerFrame ticks come out at once and the rest of the time is let go: the game then
// runs a little behind real time instead of racing to catch up, and never runs a tick
// differently for it. Times are milliseconds of real time; only differences matter.
class TickPacer {
public:
    static constexpr int kMaxTicksPerFrame = 4;

    // The first frame, at `startMs`, runs one tick at once.
    TickPacer(double tickMs, double startMs);

    // How many ticks the frame at `nowMs` runs (0 to kMaxTicksPerFrame).
    int ticksDue(double nowMs);
    // Real time until the next tick is due, from the last frame's `nowMs` (0 when it is due).
    double untilNextTickMs() const;
    // How far real time has gone into the next tick, 0 to 1: where pictures drawn now stand
    // between the last two ticks.
    double fraction() const;
    // Real time let go after stalls so far.
    double droppedMs() const { return dropped_; }

private:
    static constexpr double kSlack = 1e-9; // of a tick: rounding, not time

    double tickMs_;
    double lastMs_;
    double accumulated_;
    double dropped_ = 0;
};

} // namespace platform
