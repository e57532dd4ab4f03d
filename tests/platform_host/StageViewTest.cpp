#include <gtest/gtest.h>

#include "platform/host/StageView.hpp"

using platform::Point;
using platform::StageView;

namespace {

using Fit = StageView::Fit;
using Rect = StageView::PixelRect;
constexpr StageView::Size kStage{800, 600};

// Where the picture goes, for the window shapes players have: the stage's own proportions,
// wider, taller, a high-DPI window (two pixels a point) and a minimised one.
TEST(StageView, DrawsTheStageIntoTheRectangleOfItsFit) {
    struct Case {
        const char* what;
        StageView::Size drawable, window;
        Fit fit;
        Rect shown;
    };
    const std::vector<Case> cases = {
        {"exact, wide", {1280, 800}, {1280, 800}, Fit::Exact, {0, 0, 1280, 800}},
        {"exact, high-DPI", {2560, 1600}, {1280, 800}, Fit::Exact, {0, 0, 2560, 1600}},
        {"aspect, same shape", {1600, 1200}, {1600, 1200}, Fit::KeepAspect, {0, 0, 1600, 1200}},
        {"aspect, wide: bars left and right", {1280, 800}, {1280, 800}, Fit::KeepAspect, {106, 0, 1067, 800}},
        {"aspect, tall: bars above and below", {800, 1000}, {800, 1000}, Fit::KeepAspect, {0, 200, 800, 600}},
        {"aspect, high-DPI", {2560, 1600}, {1280, 800}, Fit::KeepAspect, {213, 0, 2133, 1600}},
        {"minimised", {0, 0}, {0, 0}, Fit::KeepAspect, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        StageView view(kStage, c.drawable, c.window, c.fit);
        EXPECT_EQ(view.shown(), c.shown) << c.what << ": got " << view.shown().x << "," << view.shown().y << " "
                                         << view.shown().width << "x" << view.shown().height;
    }
}

// The pointer comes back through the same rectangle: a point drawn at stage (x, y) is under the
// pointer at toWindow(x, y), whatever the fit and the ratio of pixels to points.
TEST(StageView, MapsThePointerBackThroughTheShownRectangle) {
    struct Case {
        const char* what;
        StageView::Size drawable, window;
        Fit fit;
        Point window_point, stage_point;
    };
    const std::vector<Case> cases = {
        {"exact: the centre", {1280, 800}, {1280, 800}, Fit::Exact, {640, 400}, {400, 300}},
        {"exact: proportions not kept", {1280, 800}, {1280, 800}, Fit::Exact, {320, 600}, {200, 450}},
        {"exact, high-DPI: points, not pixels", {2560, 1600}, {1280, 800}, Fit::Exact, {640, 400}, {400, 300}},
        {"aspect: the stage's left edge", {1280, 800}, {1280, 800}, Fit::KeepAspect, {106, 400}, {0, 300}},
        {"aspect: the centre", {1280, 800}, {1280, 800}, Fit::KeepAspect, {640, 400}, {400 + 0.5 * 800.0 / 1067, 300}},
        {"aspect, high-DPI: the centre", {2560, 1600}, {1280, 800}, Fit::KeepAspect, {640, 400},
         {(1280 - 213) * 800.0 / 2133, 300}},
        {"aspect, tall: the top of the stage", {800, 1000}, {800, 1000}, Fit::KeepAspect, {400, 200}, {400, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StageView view(kStage, c.drawable, c.window, c.fit);
        const Point s = view.toStage(c.window_point.x, c.window_point.y);
        EXPECT_NEAR(s.x, c.stage_point.x, 1e-9);
        EXPECT_NEAR(s.y, c.stage_point.y, 1e-9);
        const Point back = view.toWindow(s.x, s.y);
        EXPECT_NEAR(back.x, c.window_point.x, 1e-9);
        EXPECT_NEAR(back.y, c.window_point.y, 1e-9);
        const Point fromFraction =
            view.fractionToStage(c.window_point.x / c.window.width, c.window_point.y / c.window.height);
        EXPECT_NEAR(fromFraction.x, c.stage_point.x, 1e-9) << "a finger lands where the mouse does";
        EXPECT_NEAR(fromFraction.y, c.stage_point.y, 1e-9);
    }
}

TEST(StageView, TheBarsAreOffTheStage) {
    StageView view(kStage, {1280, 800}, {1280, 800}, Fit::KeepAspect);
    struct Case {
        Point window_point;
        bool on;
    };
    const std::vector<Case> cases = {
        {{50, 400}, false},    // the left bar
        {{1250, 400}, false},  // the right bar
        {{105, 0}, false},     // the last column of the left bar
        {{106, 0}, true},      // the stage's first column
        {{1172, 799}, true},   // its last pixel
        {{1173, 799}, false},  // the right bar's first column
        {{640, 800}, false},   // below the window (a grabbed pointer)
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view.onScreen(view.toStage(c.window_point.x, c.window_point.y)), c.on)
            << c.window_point.x << "," << c.window_point.y;
    }
    // In exact fit the whole window is stage.
    StageView exact(kStage, {1280, 800}, {1280, 800}, Fit::Exact);
    EXPECT_TRUE(exact.onScreen(exact.toStage(0, 0)));
    EXPECT_TRUE(exact.onScreen(exact.toStage(1279, 799)));
}

} // namespace
