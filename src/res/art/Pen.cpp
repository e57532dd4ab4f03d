/*
 * Draws shapes given in a figure's own coordinates onto a Graphics, applying the transform itself:
 * points are mapped before they are handed over, and line widths and opacities are adjusted in the
 * same way. The save, restore and transform calls only change state_, so they affect later shapes
 * and not those already drawn. A filled shape runs begin, a path, then end, which leaves no fill
 * or stroke open for the next one. Stroke-only shapes skip begin and set the line style directly.
 * Because the transform is affine, mapping its control points is enough to transform a curve.
 */
#include "res/art/Pen.hpp"

#include <cmath>

#include "res/art/Palette.hpp"

namespace velmora::res {

using platform::Graphics;
using platform::Point;

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double KAPPA = 0.5522847498; // cubic approximation of a quarter circle
double rad(double deg) { return deg * PI / 180.0; }
} // namespace

Pen::Pen(Graphics& g) : g_(g) {}

void Pen::save() { stack_.push_back(state_); }

// Brings back the transform and the opacity together, as both live in State. A restore with
// nothing saved is ignored and keeps the current state.
void Pen::restore() {
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
}

// Local operation first, then the current transform.
void Pen::concat(double a, double b, double c, double d, double tx, double ty) {
    // The six results go into temporaries first, since they are computed from the old matrix.
    // After translate(10, 0) and scale(2), the point (3, 0) is first doubled to 6 and then moved
    // to 16.
    State& s = state_;
    double na = s.a * a + s.c * b;
    double nb = s.b * a + s.d * b;
    double nc = s.a * c + s.c * d;
    double nd = s.b * c + s.d * d;
    double ntx = s.a * tx + s.c * ty + s.tx;
    double nty = s.b * tx + s.d * ty + s.ty;
    s.a = na;
    s.b = nb;
    s.c = nc;
    s.d = nd;
    s.tx = ntx;
    s.ty = nty;
}

void Pen::translate(double x, double y) { concat(1, 0, 0, 1, x, y); }

void Pen::rotate(double degrees) {
    double r = rad(degrees);
    concat(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0);
}

void Pen::scale(double sx, double sy) { concat(sx, 0, 0, sy, 0, 0); }

void Pen::fade(double alpha) { state_.alpha *= alpha; }

Point Pen::map(double x, double y) const {
    return {state_.a * x + state_.c * y + state_.tx, state_.b * x + state_.d * y + state_.ty};
}

// Scales a length by the square root of the area factor, as one number must stand for both axes:
// scale(2, 0.5) leaves widths unchanged. The absolute value is needed for mirrored figures, whose
// determinant is negative.
double Pen::mapLength(double l) const {
    return l * std::sqrt(std::abs(state_.a * state_.d - state_.b * state_.c));
}

void Pen::begin(const Style& s) {
    double a = state_.alpha;
    if (s.lineWidth > 0) {
        g_.lineStyle(mapLength(s.lineWidth), s.line, s.lineAlpha * a);
    } else {
        g_.lineStyle();
    }
    // Takes the stops by value, so the pen's opacity goes into a copy and the caller's Style can
    // be reused for more shapes.
    auto scaled = [&](std::vector<Graphics::Stop> stops) {
        for (auto& st : stops) st.alpha *= a;
        return stops;
    };
    switch (s.kind) {
    case Style::Kind::Solid:
        g_.beginFill(s.fill, s.fillAlpha * a);
        break;
    case Style::Kind::Linear: {
        Point p0 = map(s.x0, s.y0), p1 = map(s.x1, s.y1);
        g_.beginGradientFill(p0.x, p0.y, p1.x, p1.y, scaled(s.stops));
        break;
    }
    case Style::Kind::Radial: {
        Point c = map(s.x0, s.y0);
        g_.beginRadialFill(c.x, c.y, mapLength(s.r), scaled(s.stops));
        break;
    }
    case Style::Kind::None:
        break;
    }
}

void Pen::end(const Style& s) {
    if (s.kind != Style::Kind::None) g_.endFill();
    g_.lineStyle();
}

void Pen::moveTo(double x, double y) {
    Point p = map(x, y);
    g_.moveTo(p.x, p.y);
}

void Pen::lineTo(double x, double y) {
    Point p = map(x, y);
    g_.lineTo(p.x, p.y);
}

void Pen::curveTo(double cx, double cy, double x, double y) {
    Point c = map(cx, cy), p = map(x, y);
    g_.curveTo(c.x, c.y, p.x, p.y);
}

void Pen::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    Point c1 = map(c1x, c1y), c2 = map(c2x, c2y), p = map(x, y);
    g_.cubicTo(c1.x, c1.y, c2.x, c2.y, p.x, p.y);
}

void Pen::ellipsePath(double cx, double cy, double rx, double ry) {
    double kx = rx * KAPPA, ky = ry * KAPPA;
    moveTo(cx + rx, cy);
    cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
}

void Pen::roundRectPath(double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so neighbouring corners cannot overlap, and
    // turns a negative one into 0. k is the distance from a corner to its curve's control points:
    // a radius of 10 gives about 4.48.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    double k = r * (1 - KAPPA);
    moveTo(x + r, y);
    lineTo(x + w - r, y);
    cubicTo(x + w - k, y, x + w, y + k, x + w, y + r);
    lineTo(x + w, y + h - r);
    cubicTo(x + w, y + h - k, x + w - k, y + h, x + w - r, y + h);
    lineTo(x + r, y + h);
    cubicTo(x + k, y + h, x, y + h - k, x, y + h - r);
    lineTo(x, y + r);
    cubicTo(x, y + k, x + k, y, x + r, y);
}

void Pen::circle(double cx, double cy, double r, const Style& s) { ellipse(cx, cy, r, r, s); }

void Pen::ellipse(double cx, double cy, double rx, double ry, const Style& s) {
    if (rx <= 0 || ry <= 0) return;
    begin(s);
    ellipsePath(cx, cy, rx, ry);
    end(s);
}

void Pen::rect(double x, double y, double w, double h, const Style& s) {
    poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, s);
}

void Pen::roundRect(double x, double y, double w, double h, double radius, const Style& s) {
    if (w <= 0 || h <= 0) return;
    begin(s);
    roundRectPath(x, y, w, h, radius);
    end(s);
}

void Pen::poly(const std::vector<Point>& pts, const Style& s) {
    if (pts.size() < 2) return;
    begin(s);
    moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) lineTo(pts[i].x, pts[i].y);
    lineTo(pts[0].x, pts[0].y);
    end(s);
}

// Ten points give four curves, using points 1 to 8, then a straight edge to point 9 and another
// back to the start. With an odd count the points after the start pair up evenly, and just the
// closing edge is straight.
void Pen::smoothPoly(const std::vector<Point>& pts, const Style& s) {
    if (pts.size() < 3) return;
    begin(s);
    moveTo(pts[0].x, pts[0].y);
    size_t i = 1;
    for (; i + 1 < pts.size(); i += 2) curveTo(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
    if (i < pts.size()) lineTo(pts[i].x, pts[i].y);
    lineTo(pts[0].x, pts[0].y);
    end(s);
}

void Pen::band(const std::vector<Point>& curve, double bottom, const Style& s) {
    if (curve.size() < 3) return;
    begin(s);
    moveTo(curve[0].x, curve[0].y);
    size_t i = 1;
    for (; i + 1 < curve.size(); i += 2) curveTo(curve[i].x, curve[i].y, curve[i + 1].x, curve[i + 1].y);
    // After the loop, i - 1 is the last end point reached. With an even count the leftover control
    // point is dropped, so four points draw one curve and the side falls from point 2.
    const Point last = curve[i - 1];
    lineTo(last.x, bottom);
    lineTo(curve[0].x, bottom);
    lineTo(curve[0].x, curve[0].y);
    end(s);
}

void Pen::capsule(double x1, double y1, double x2, double y2, double width, const Style& s) {
    double dx = x2 - x1, dy = y2 - y1;
    double len = std::sqrt(dx * dx + dy * dy);
    double r = width / 2;
    if (len < 1e-6) {
        circle(x1, y1, r, s);
        return;
    }
    double ux = dx / len, uy = dy / len; // along
    double nx = -uy * r, ny = ux * r;   // across, length r
    double ax = ux * r, ay = uy * r;    // along, length r
    double k = KAPPA;
    // Runs along one side, rounds the far end in two quarter circles, returns along the other side
    // and rounds the near end. The caps reach half the width past both points, so a segment of
    // length 10 and width 4 covers 14.
    begin(s);
    moveTo(x1 + nx, y1 + ny);
    lineTo(x2 + nx, y2 + ny);
    cubicTo(x2 + nx + ax * k, y2 + ny + ay * k, x2 + ax + nx * k, y2 + ay + ny * k, x2 + ax, y2 + ay);
    cubicTo(x2 + ax - nx * k, y2 + ay - ny * k, x2 - nx + ax * k, y2 - ny + ay * k, x2 - nx, y2 - ny);
    lineTo(x1 - nx, y1 - ny);
    cubicTo(x1 - nx - ax * k, y1 - ny - ay * k, x1 - ax - nx * k, y1 - ay - ny * k, x1 - ax, y1 - ay);
    cubicTo(x1 - ax + nx * k, y1 - ay + ny * k, x1 + nx - ax * k, y1 + ny - ay * k, x1 + nx, y1 + ny);
    end(s);
}

void Pen::star(double cx, double cy, double outer, double inner, int points, double rotationDeg, const Style& s) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Outer and inner corners alternate at half the tip spacing, 36 degrees for five points;
        // the -90 puts the first tip at the top.
        double a = rad(rotationDeg - 90 + i * 180.0 / points);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    poly(pts, s);
}

void Pen::wedge(double cx, double cy, double r, double fromDeg, double toDeg, const Style& s) {
    std::vector<Point> pts{{cx, cy}};
    int steps = std::max(2, static_cast<int>(std::abs(toDeg - fromDeg) / 6));
    for (int i = 0; i <= steps; ++i) {
        double a = rad(fromDeg + (toDeg - fromDeg) * i / steps);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    poly(pts, s);
}

void Pen::line(double x1, double y1, double x2, double y2, double width, uint32_t color, double alpha) {
    polyline({{x1, y1}, {x2, y2}}, width, color, alpha);
}

void Pen::polyline(const std::vector<Point>& pts, double width, uint32_t color, double alpha) {
    if (pts.size() < 2) return;
    // Closes a fill that may still be open, so the path is stroked without being filled as an
    // area.
    g_.endFill();
    g_.lineStyle(mapLength(width), color, alpha * state_.alpha);
    moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) lineTo(pts[i].x, pts[i].y);
    g_.lineStyle();
}

void Pen::arc(double cx, double cy, double r, double fromDeg, double toDeg, double width, uint32_t color,
              double alpha) {
    std::vector<Point> pts;
    int steps = std::max(2, static_cast<int>(std::abs(toDeg - fromDeg) / 5));
    for (int i = 0; i <= steps; ++i) {
        double a = rad(fromDeg + (toDeg - fromDeg) * i / steps);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polyline(pts, width, color, alpha);
}

void Pen::ring(double cx, double cy, double r, double width, uint32_t color, double alpha) {
    if (r <= 0) return;
    g_.endFill();
    g_.lineStyle(mapLength(width), color, alpha * state_.alpha);
    ellipsePath(cx, cy, r, r);
    g_.lineStyle();
}

// Three stacked discs. For r = 10 the lit face has radius 8 and is moved 1.2 up and left, which
// keeps it inside the shaded disc and leaves the dark rim widest at the lower right.
void Pen::shadedCircle(double cx, double cy, double r, uint32_t base, double lineWidth) {
    circle(cx, cy, r, Style::outlined(Palette::darker(base, 0.22), Palette::outlineOf(base), lineWidth));
    circle(cx - r * 0.12, cy - r * 0.12, r * 0.8, Style::flat(base));
    circle(cx - r * 0.35, cy - r * 0.38, r * 0.28, Style::flat(Palette::lighter(base, 0.55), 0.85));
}

void Pen::shadow(double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cx, cy, rx, ry, Style::flat(0x1E2A12, alpha));
}

void Pen::glow(double cx, double cy, double r, uint32_t color, double alpha) {
    // The middle stop makes the light drop quickly near the centre and then trail off: 0.6 at the
    // centre is down to 0.27 at 45 percent of the radius.
    circle(cx, cy, r, Style::radial(cx, cy, r, {{0, color, alpha}, {0.45, color, alpha * 0.45}, {1, color, 0}}));
}

} // namespace velmora::res
