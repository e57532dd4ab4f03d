#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/StageView.hpp"

using platform::Matrix;
using platform::Point;
using platform::Rectangle;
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

namespace {

using Fit = StageView::Fit;

// Filling a screen in proportion: the stage scaled by one factor, centred, the picture the
// whole drawable, what it shows reaching past the stage on two sides.
TEST(StageViewFill, ShowsMoreThanTheStageOnScreensOfOtherShapes) {
    struct Case {
        const char* what;
        StageView::Size drawable;
        Rectangle visible;
    };
    const std::vector<Case> cases = {
        {"the stage's own size", {800, 600}, {0, 0, 800, 600}},
        {"16:9", {1920, 1080}, {-(1920 / 1.8 - 800) / 2, 0, 1920 / 1.8, 600}},
        {"21:9", {2560, 1080}, {-(2560 / 1.8 - 800) / 2, 0, 2560 / 1.8, 600}},
        {"portrait", {1080, 1920}, {0, -(1920 / 1.35 - 600) / 2, 800, 1920 / 1.35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StageView view({800, 600}, c.drawable, c.drawable, Fit::Fill);
        EXPECT_EQ(view.pictureSize(), c.drawable);
        EXPECT_NEAR(view.visibleArea().x, c.visible.x, 1e-9);
        EXPECT_NEAR(view.visibleArea().y, c.visible.y, 1e-9);
        EXPECT_NEAR(view.visibleArea().width, c.visible.width, 1e-9);
        EXPECT_NEAR(view.visibleArea().height, c.visible.height, 1e-9);
        // The picture's corners are the visible area's, in proportion (one scale both ways).
        const Matrix& m = view.stageToPicture();
        EXPECT_DOUBLE_EQ(m.a, m.d);
        EXPECT_NEAR(m.a * c.visible.x + m.tx, 0, 1e-9);
        EXPECT_NEAR(m.d * c.visible.bottom() + m.ty, c.drawable.height, 1e-9);
        // The pointer comes back through the same transform, also off the stage.
        const Point corner = view.toStage(0, 0);
        EXPECT_NEAR(corner.x, c.visible.x, 1e-9);
        EXPECT_NEAR(corner.y, c.visible.y, 1e-9);
        EXPECT_TRUE(view.onScreen(corner)) << "a press on the ground past the stage reaches the game";
        // The stage's clip lands on whole pixels of the picture and holds the whole stage.
        const Rectangle clip = m.transformRect(view.stageClip());
        for (double edge : {clip.x, clip.y, clip.right(), clip.bottom()}) EXPECT_NEAR(edge, std::round(edge), 1e-6);
        EXPECT_LE(view.stageClip().x, 0);
        EXPECT_GE(view.stageClip().right(), 800);
    }
}

// However large the window, the picture drawn is at most 3840x2160 and is shown over the
// whole of it; its proportions stay the window's.
TEST(StageViewFill, DrawsAtMostTheLargestPicture) {
    struct Case {
        StageView::Size drawable, picture;
    };
    const std::vector<Case> cases = {
        {{3840, 2160}, {3840, 2160}},
        {{7680, 4320}, {3840, 2160}},
        {{32767, 32767}, {2160, 2160}},
        {{1, 32767}, {1, 2160}},
        {{0, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        for (Fit fit : {Fit::Fill, Fit::Exact}) {
            StageView view({800, 600}, c.drawable, c.drawable, fit);
            EXPECT_EQ(view.pictureSize(), c.picture) << c.drawable.width << "x" << c.drawable.height;
            EXPECT_EQ(view.pictureArea().width, std::max(1, c.drawable.width));
        }
    }
}

// Kept in bars, the picture is only the stage's rectangle; stretched, the stage both ways.
TEST(StageViewFill, OtherFitsShowTheStageAlone) {
    StageView aspect({800, 600}, {1280, 800}, {1280, 800}, Fit::KeepAspect);
    EXPECT_EQ(aspect.pictureArea(), (StageView::PixelRect{106, 0, 1067, 800}));
    EXPECT_EQ(aspect.pictureSize(), (StageView::Size{1067, 800}));
    EXPECT_EQ(aspect.visibleArea(), (Rectangle{0, 0, 800, 600}));
    StageView exact({800, 600}, {1280, 800}, {1280, 800}, Fit::Exact);
    EXPECT_DOUBLE_EQ(exact.stageToPicture().a, 1.6);
    EXPECT_DOUBLE_EQ(exact.stageToPicture().d, 800.0 / 600);
    EXPECT_EQ(exact.visibleArea(), (Rectangle{0, 0, 800, 600}));
}

} // namespace
