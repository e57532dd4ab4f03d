#include <gtest/gtest.h>

#include <vector>

#include "platform/host/TickPacer.hpp"

using platform::TickPacer;

namespace {

constexpr double kTick = 1000.0 / 30;

// The ticks each frame runs when frames come `gaps` ms apart (the first frame at 0).
std::vector<int> ticksFor(const std::vector<double>& gaps, TickPacer* keep = nullptr) {
    TickPacer pacer(kTick, 0);
    std::vector<int> out{pacer.ticksDue(0)};
    double now = 0;
    for (double gap : gaps) out.push_back(pacer.ticksDue(now += gap));
    if (keep) *keep = pacer;
    return out;
}

int sum(const std::vector<int>& v) {
    int s = 0;
    for (int x : v) s += x;
    return s;
}

TEST(TickPacer, RealTimeBecomesWholeTicksAtAnyFrameRate) {
    struct Case {
        const char* what;
        double frameMs;
        int frames;
    };
    const Case cases[] = {{"30 frames a second", kTick, 300},
                          {"60 frames a second", 1000.0 / 60, 600},
                          {"144 frames a second", 1000.0 / 144, 1440},
                          {"20 frames a second", 50, 200}};
    for (const Case& c : cases) {
        const auto ticks = ticksFor(std::vector<double>(static_cast<size_t>(c.frames), c.frameMs));
        // Ten seconds of frames: 300 ticks after the first frame's, give or take the one not yet due.
        EXPECT_NEAR(sum(ticks), 301, 1) << c.what;
        for (int t : ticks) EXPECT_LE(t, 2) << c.what << ": a steady rate never bunches ticks";
    }
}

TEST(TickPacer, AStallRunsAFewTicksAndLetsTheRestGo) {
    TickPacer pacer(kTick, 0);
    const auto ticks = ticksFor({kTick, kTick, 500, kTick, kTick}, &pacer);
    EXPECT_EQ(ticks, (std::vector<int>{1, 1, 1, TickPacer::kMaxTicksPerFrame, 1, 1}))
        << "after 500 ms, at most a few ticks at once, then the normal pace again";
    // 15 ticks were due in the 500 ms; 4 ran and the part of a tick left over is kept.
    EXPECT_NEAR(pacer.droppedMs(), 11 * kTick, 1e-6);
}

TEST(TickPacer, TheFirstFrameTicksAtOnceAndAClockGoingBackCountsAsNoTime) {
    TickPacer pacer(kTick, 1000);
    EXPECT_EQ(pacer.ticksDue(1000), 1);
    EXPECT_NEAR(pacer.untilNextTickMs(), kTick, 1e-9);
    EXPECT_EQ(pacer.ticksDue(900), 0);
    EXPECT_EQ(pacer.ticksDue(910), 0) << "the time before the jump back is not counted twice";
    EXPECT_NEAR(pacer.untilNextTickMs(), kTick - 10, 1e-9);
    EXPECT_EQ(pacer.ticksDue(910 + kTick), 1);
    EXPECT_DOUBLE_EQ(pacer.droppedMs(), 0);
}

} // namespace
