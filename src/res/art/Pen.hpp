#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Graphics.hpp"
#include "platform/geom/Point.hpp"
#include "res/art/Style.hpp"

namespace velmora::res {

// Draws onto a Graphics through a stack of affine transforms and an opacity, so a figure can be
// drawn once in its own coordinates and then posed (turned, mirrored, scaled, faded) per frame.
class Pen {
public:
    explicit Pen(platform::Graphics& g);

    platform::Graphics& graphics() { return g_; }

    void save();
    void restore();
    void translate(double x, double y);
    void rotate(double degrees);
    void scale(double sx, double sy);
    void scale(double s) { scale(s, s); }
    // Multiplies the opacity of everything drawn from now on (until restore).
    void fade(double alpha);
    double opacity() const { return state_.alpha; }

    platform::Point map(double x, double y) const;
    double mapLength(double l) const;

    // Filled and outlined shapes.
    void circle(double cx, double cy, double r, const Style& s);
    void ellipse(double cx, double cy, double rx, double ry, const Style& s);
    void rect(double x, double y, double w, double h, const Style& s);
    void roundRect(double x, double y, double w, double h, double radius, const Style& s);
    void poly(const std::vector<platform::Point>& pts, const Style& s);
    // A path of quadratic curves through control points: pairs (control, end) after the start.
    void smoothPoly(const std::vector<platform::Point>& pts, const Style& s);
    // A region under a curve (start point, then pairs of control and end points) down to `bottom`.
    void band(const std::vector<platform::Point>& curve, double bottom, const Style& s);
    // A thick segment with round ends (limbs, poles, beams).
    void capsule(double x1, double y1, double x2, double y2, double width, const Style& s);
    void star(double cx, double cy, double outer, double inner, int points, double rotationDeg,
              const Style& s);
    // A pie slice (wedge), angles in degrees, 0 pointing right, clockwise.
    void wedge(double cx, double cy, double r, double fromDeg, double toDeg, const Style& s);

    // Strokes only.
    void line(double x1, double y1, double x2, double y2, double width, uint32_t color, double alpha = 1);
    void polyline(const std::vector<platform::Point>& pts, double width, uint32_t color, double alpha = 1);
    void arc(double cx, double cy, double r, double fromDeg, double toDeg, double width, uint32_t color,
             double alpha = 1);
    void ring(double cx, double cy, double r, double width, uint32_t color, double alpha = 1);

    // A flat-shaded ball: shade below, the lit face, one highlight.
    void shadedCircle(double cx, double cy, double r, uint32_t base, double lineWidth = 1.5);
    // A soft shadow on the ground.
    void shadow(double cx, double cy, double rx, double ry, double alpha = 0.22);
    // A glow: a radial fade from `color` to nothing.
    void glow(double cx, double cy, double r, uint32_t color, double alpha = 0.6);

private:
    struct State {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        double alpha = 1;
    };
    void begin(const Style& s);
    void end(const Style& s);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void ellipsePath(double cx, double cy, double rx, double ry);
    void roundRectPath(double x, double y, double w, double h, double r);
    void concat(double a, double b, double c, double d, double tx, double ty);

    platform::Graphics& g_;
    State state_;
    std::vector<State> stack_;
};

} // namespace velmora::res
