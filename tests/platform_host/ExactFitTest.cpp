#include <gtest/gtest.h>

#include "platform/host/ExactFit.hpp"

using platform::ExactFit;
using platform::Point;

namespace {

// An odd window size: neither proportion is kept and neither factor is a whole number.
TEST(ExactFit, MapsWindowPixelsToTheStretchedStage) {
    ExactFit fit(800, 600, 1023, 517);
    struct Case {
        Point window, stage;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}},
        {{1023, 517}, {800, 600}},
        {{511.5, 258.5}, {400, 300}},
        {{1023.0 / 4, 517.0 * 3 / 4}, {200, 450}},
        {{100, 100}, {100 * 800.0 / 1023, 100 * 600.0 / 517}},
        {{1022, 516}, {1022 * 800.0 / 1023, 516 * 600.0 / 517}},
    };
    for (const auto& c : cases) {
        Point s = fit.toStage(c.window.x, c.window.y);
        EXPECT_NEAR(s.x, c.stage.x, 1e-9) << c.window.x;
        EXPECT_NEAR(s.y, c.stage.y, 1e-9) << c.window.y;
        Point back = fit.toWindow(s.x, s.y);
        EXPECT_NEAR(back.x, c.window.x, 1e-9);
        EXPECT_NEAR(back.y, c.window.y, 1e-9);
    }
    // The last pixel column and row still land inside the stage.
    Point last = fit.toStage(1022, 516);
    EXPECT_LT(last.x, 800);
    EXPECT_LT(last.y, 600);
}

TEST(ExactFit, AMinimisedWindowDoesNotDivideByZero) {
    ExactFit fit(800, 600, 0, 0);
    Point p = fit.toStage(0, 0);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

} // namespace
