#pragma once
#include "platform/geom/Point.hpp"

namespace platform {

// Where the logical stage is shown in the window, and the way back for the pointer.
//
// Two sizes come from the window system: the drawable in pixels (what the renderer draws into)
// and the window in points (what pointer positions are measured in). They differ on high-DPI
// displays, so the pointer is first taken from points to pixels and then through the inverse of
// the very rectangle the picture is drawn into.
//
// Exact fit stretches the stage over the whole drawable in both directions. Keep-aspect scales
// it by one factor, centred, leaving bars on two sides; a pointer over a bar maps to a point off
// the stage (onStage() is false there).
class StageView {
public:
    enum class Fit { Exact, KeepAspect };
    struct Size {
        int width = 0, height = 0;
    };
    // In drawable pixels.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };

    StageView(Size stage, Size drawable, Size window, Fit fit);

    // The rectangle the stage's picture is drawn into.
    const PixelRect& shown() const { return shown_; }
    // A pointer position in window points to stage coordinates (off the stage over a bar).
    Point toStage(double windowX, double windowY) const;
    // A position given as fractions of the window (how finger events come) to stage coordinates.
    Point fractionToStage(double fx, double fy) const;
    // The way there: stage coordinates to window points.
    Point toWindow(double stageX, double stageY) const;
    bool onStage(Point stagePoint) const;

    Size window() const { return window_; }
    Size drawable() const { return drawable_; }

private:
    static PixelRect fitInto(Size stage, Size drawable, Fit fit);

    Size stage_, drawable_, window_;
    PixelRect shown_;
};

} // namespace platform
