#pragma once
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

// Where the logical stage is shown in the window, how large the picture of it is drawn, and the
// way back for the pointer.
//
// Two sizes come from the window system: the drawable in pixels (what the picture fills) and
// the window in points (what pointer positions are measured in). They differ on high-DPI
// displays, so the pointer is first taken from points to pixels and then back through the very
// transform the picture is drawn with.
//
// Fill (the default) scales the stage by one factor to fit, centred, and the picture covers
// the whole drawable: the screen shows more than the stage on two sides (visibleArea), where
// the battlefield's ground goes on. Exact stretches the stage over the whole drawable in both
// directions. Keep-aspect scales it as Fill does and leaves bars on two sides; a pointer over a
// bar maps to a point off the stage (onScreen() is false there).
//
// The picture is drawn at the drawable's own size, at most kMaxPicture: a larger drawable shows
// that picture scaled up, so no window size costs more than a fixed amount of memory.
class StageView {
public:
    enum class Fit { Fill, Exact, KeepAspect };
    struct Size {
        int width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };
    // In drawable pixels.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };
    static constexpr Size kMaxPicture{3840, 2160};

    StageView(Size stage, Size drawable, Size window, Fit fit);

    // The rectangle of the drawable the stage itself covers.
    const PixelRect& shown() const { return shown_; }
    // The rectangle of the drawable the picture is shown in, and the picture's own size.
    const PixelRect& pictureArea() const { return pictureArea_; }
    Size pictureSize() const { return picture_; }
    // Stage coordinates to the picture's pixels.
    const Matrix& stageToPicture() const { return toPicture_; }
    // What the picture shows, in stage coordinates (the stage, and more with Fill).
    const Rectangle& visibleArea() const { return visible_; }
    // The stage's rectangle widened to whole pixels of the picture, in stage coordinates.
    const Rectangle& stageClip() const { return stageClip_; }

    // A pointer position in window points to stage coordinates (off the stage over a bar).
    Point toStage(double windowX, double windowY) const;
    // A position given as fractions of the window (how finger events come) to stage coordinates.
    Point fractionToStage(double fx, double fy) const;
    // The way there: stage coordinates to window points.
    Point toWindow(double stageX, double stageY) const;
    // Whether a point in stage coordinates is on the picture (a press there reaches the game).
    bool onScreen(Point stagePoint) const;

    Size window() const { return window_; }
    Size drawable() const { return drawable_; }
    Fit fit() const { return fit_; }

private:
    void place();

    Size stage_, drawable_, window_;
    Fit fit_;
    // The stage's place in the drawable: pixel = stage * scale + offset.
    double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
    PixelRect shown_, pictureArea_;
    Size picture_;
    Matrix toPicture_;
    Rectangle visible_;
    Rectangle stageClip_;
};

} // namespace platform
