#include "utils/Draw.hpp"

#include <cmath>

namespace velmora {

namespace {
using Point = platform::Point;

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
Point along(Point s, Point e, double t) { return {s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t}; }

// Calls visit(t) for t = 0, step, 2 step ... while t < 1, with step = length / d. Each t is
// worked out from its index, (k * length) / d, so that a line whose length is a whole number
// of steps ends exactly on 1 instead of a rounding error short of it (which would add one more
// dash or dot past the end). A step that cannot move t gives the first point only.
template <class Visit>
void stepAlong(double length, double d, Visit visit) {
    const double step = length / d;
    for (long long k = 0;; ++k) {
        const double t = (static_cast<double>(k) * length) / d;
        if (!(t < 1)) break;
        visit(t);
        if (!(step > 0) || (k > 0 && !(t > (static_cast<double>(k - 1) * length) / d))) break;
    }
}
} // namespace

void Draw::solidLine(platform::Graphics& g, Point start, Point end, double thickness, uint32_t color, double alpha) {
    g.lineStyle(thickness, color, alpha);
    g.moveTo(start.x, start.y);
    g.lineTo(end.x, end.y);
}

std::vector<Draw::Segment> Draw::dashes(Point s, Point e, double dash, double gap) {
    std::vector<Segment> out;
    const double d = distance(s, e);
    if (!(d > 0)) return out;
    stepAlong(dash + gap, d, [&](double t) { out.push_back({along(s, e, t), along(s, e, t + dash / d)}); });
    return out;
}

void Draw::dashedLine(platform::Graphics& g, Point start, Point end, double dash, double gap, double thickness,
                      uint32_t color, double alpha) {
    const auto segments = dashes(start, end, dash, gap);
    if (segments.empty()) return;
    g.lineStyle(thickness, color, alpha);
    for (const auto& seg : segments) {
        g.moveTo(seg.from.x, seg.from.y);
        g.lineTo(seg.to.x, seg.to.y);
    }
}

std::vector<Point> Draw::dots(Point s, Point e, double gap, double radius) {
    std::vector<Point> out;
    const double d = distance(s, e);
    if (!(d > 0)) return out;
    stepAlong(gap + 2 * radius, d, [&](double t) { out.push_back(along(s, e, t)); });
    return out;
}

void Draw::dottedLine(platform::Graphics& g, Point start, Point end, double gap, double radius, double thickness,
                      uint32_t color, double alpha) {
    const auto centres = dots(start, end, gap, radius);
    if (centres.empty()) return;
    g.lineStyle(thickness, color, alpha);
    for (const auto& c : centres) g.drawCircle(c.x, c.y, radius);
}

std::vector<Point> Draw::pixelDots(Point s, Point e, double gap) {
    std::vector<Point> out;
    const double d = distance(s, e);
    if (!(d > 0)) return out;
    stepAlong(gap + 1, d, [&](double t) {
        const Point p = along(s, e, t);
        out.push_back({std::floor(p.x + 0.5), std::floor(p.y + 0.5)});
    });
    return out;
}

void Draw::pixelDottedLine(platform::Graphics& g, Point start, Point end, double gap, double thickness,
                           uint32_t color, double alpha) {
    const auto corners = pixelDots(start, end, gap);
    if (corners.empty()) return;
    g.lineStyle(thickness, color, alpha);
    for (const auto& c : corners) g.drawRect(c.x, c.y, 1, 1);
}

void Draw::drawRect(const std::array<Point, 4>& corners, platform::Graphics& g, double thickness, uint32_t color) {
    g.clear();
    g.lineStyle(thickness, color);
    for (size_t i = 0; i < 4; ++i) dashedLine(g, corners[i], corners[(i + 1) % 4], 5, 5, thickness, color, 1);
}

} // namespace velmora
