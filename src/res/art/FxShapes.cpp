/*
 * Builds the small shapes shared by the effects and cursors out of Pen's circles, lines and
 * polygons. Apart from what they paint, the functions keep no state: position, size and opacity
 * come in as arguments, and irregular outlines come from noise, a hash of a seed. A caller that
 * repeats its arguments therefore gets the same shape, which animation relies on to keep a shape
 * steady from frame to frame.
 */
#include "res/art/FxShapes.hpp"

#include <cmath>

#include "res/art/Palette.hpp"
#include "res/art/Pen.hpp"

namespace velmora::res {

using platform::Point;

namespace {
constexpr double PI = 3.14159265358979323846;
double rad(double d) { return d * PI / 180; }
} // namespace

// Scrambles the seed with multiplications that wrap around, as unsigned arithmetic allows, then
// divides the low 24 bits by 2 to the 24th. The result is at least 0 and less than 1, so callers
// subtract 0.5 to scatter both ways.
double FxShapes::noise(unsigned seed) {
    unsigned x = seed * 747796405u + 2891336453u;
    // The top four bits choose the shift, which comes to 4 to 19 and so stays below the width of a
    // 32-bit value.
    x = ((x >> ((x >> 28u) + 4u)) ^ x) * 277803737u;
    x = (x >> 22u) ^ x;
    return (x & 0xFFFFFF) / double(0x1000000);
}

std::vector<Point> FxShapes::around(double x, double y, double r, int count, double startDeg) {
    std::vector<Point> pts;
    for (int i = 0; i < count; ++i) {
        // The first point is not repeated at the end: a count of 4 gives 0, 90, 180 and 270
        // degrees from the start. A count of 0 gives an empty list.
        double a = rad(startDeg + 360.0 * i / count);
        pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    return pts;
}

void FxShapes::flame(Pen& pen, double x, double y, double w, double h, uint32_t outer, uint32_t inner, double lean) {
    auto tongue = [&](double ww, double hh, uint32_t c, double line) {
        // The lean is a fraction of the height, so the shorter inner tongue shifts less and stays
        // along the same slant: with 0.1, a height of 20 moves the tip by 2 and its core of 12 by
        // 1.2.
        const double tipX = x + lean * hh;
        Style st = line > 0 ? Style::outlined(c, Palette::darker(c, 0.35), line) : Style::flat(c);
        pen.smoothPoly({{x - ww / 2, y},
                        {x - ww / 2 - ww * 0.1, y - hh * 0.55},
                        {tipX, y - hh},
                        {x + ww / 2 + ww * 0.1, y - hh * 0.55},
                        {x + ww / 2, y},
                        {x, y + ww * 0.45},
                        {x - ww / 2, y}},
                       st);
    };
    tongue(w, h, outer, std::max(1.0, w * 0.08));
    tongue(w * 0.55, h * 0.6, inner, 0);
}

void FxShapes::puff(Pen& pen, double x, double y, double r, uint32_t color, double alpha) {
    const uint32_t shade = Palette::darker(color, 0.15);
    // The shade goes down first and slightly low, so the lighter circles leave it showing mainly
    // underneath.
    pen.circle(x, y + r * 0.15, r, Style::flat(shade, alpha));
    pen.circle(x - r * 0.55, y + r * 0.2, r * 0.7, Style::flat(color, alpha));
    pen.circle(x + r * 0.5, y + r * 0.1, r * 0.75, Style::flat(color, alpha));
    pen.circle(x - r * 0.1, y - r * 0.3, r * 0.75, Style::flat(color, alpha));
    pen.circle(x - r * 0.3, y - r * 0.45, r * 0.3, Style::flat(Palette::lighter(color, 0.5), alpha * 0.8));
}

void FxShapes::glint(Pen& pen, double x, double y, double r, uint32_t color, double alpha) {
    pen.star(x, y, r, r * 0.28, 4, 0, Style::flat(color, alpha));
    pen.circle(x, y, r * 0.25, Style::flat(0xFFFFFF, alpha));
}

void FxShapes::droplet(Pen& pen, double x, double y, double r, double deg, uint32_t color, double alpha) {
    pen.save();
    pen.translate(x, y);
    pen.rotate(deg);
    // The long tail lies towards negative x and the round head towards positive x, so turning by
    // deg makes the head lead in that direction.
    pen.smoothPoly({{-r * 2.2, 0}, {-r * 0.6, -r}, {r * 0.2, -r}, {r * 1.3, -r * 0.7}, {r * 1.3, 0},
                    {r * 1.3, r * 0.7}, {r * 0.2, r}, {-r * 0.6, r}, {-r * 2.2, 0}},
                   Style::outlined(color, Palette::darker(color, 0.4), 1).alpha(alpha));
    pen.circle(r * 0.3, -r * 0.35, r * 0.3, Style::flat(0xFFFFFF, alpha * 0.7));
    pen.restore();
}

void FxShapes::bolt(Pen& pen, Point a, Point b, int kinks, unsigned seed, double width, uint32_t color,
                    double alpha) {
    std::vector<Point> pts{a};
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // The unit normal of the line from a to b. When both points coincide it is zero, which avoids
    // dividing by zero.
    const double nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
    for (int i = 1; i <= kinks; ++i) {
        const double t = double(i) / (kinks + 1);
        // A bend strays at most 0.175 of the length to either side, so 3.5 for a bolt of 20. The
        // ends are added without an offset and stay exactly on a and b.
        const double off = (noise(seed + i * 17) - 0.5) * len * 0.35;
        pts.push_back({a.x + dx * t + nx * off, a.y + dy * t + ny * off});
    }
    pts.push_back(b);
    pen.polyline(pts, width * 2.6, color, alpha * 0.35);
    pen.polyline(pts, width, 0xFFFFFF, alpha);
}

void FxShapes::snowflake(Pen& pen, double x, double y, double r, double rotationDeg, uint32_t color, double alpha) {
    for (int i = 0; i < 6; ++i) {
        const double a = rad(rotationDeg + i * 60);
        const double ex = x + r * std::cos(a), ey = y + r * std::sin(a);
        // The minimum width keeps small flakes visible; it applies up to a radius of 7.5.
        pen.line(x, y, ex, ey, std::max(1.2, r * 0.16), color, alpha);
        const double mx = x + r * 0.6 * std::cos(a), my = y + r * 0.6 * std::sin(a);
        for (double side : {-1.0, 1.0}) {
            const double b = a + side * rad(45);
            pen.line(mx, my, mx + r * 0.3 * std::cos(b), my + r * 0.3 * std::sin(b), std::max(1.0, r * 0.12), color,
                     alpha);
        }
    }
    pen.circle(x, y, r * 0.16, Style::flat(0xFFFFFF, alpha));
}

void FxShapes::rays(Pen& pen, double x, double y, double r0, double r1, int count, double rotationDeg, double width,
                    uint32_t color, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double a = rad(rotationDeg + 360.0 * i / count);
        pen.line(x + r0 * std::cos(a), y + r0 * std::sin(a), x + r1 * std::cos(a), y + r1 * std::sin(a), width, color,
                 alpha);
    }
}

void FxShapes::rock(Pen& pen, double x, double y, double r, double rotationDeg, uint32_t color) {
    std::vector<Point> pts;
    for (int i = 0; i < 7; ++i) {
        const double a = rad(rotationDeg + i * 360.0 / 7);
        // The noise depends on the corner alone, so rocks share one outline, scaled and turned.
        // That lets a tumbling rock keep its shape between frames.
        const double rr = r * (0.78 + 0.22 * noise(i * 31 + 5));
        pts.push_back({x + rr * std::cos(a), y + rr * std::sin(a)});
    }
    pen.poly(pts, Style::outlined(color, 1.5));
    // Light and dark spots ignore the rotation, so the light seems to stay at the upper left while
    // the rock spins.
    pen.circle(x - r * 0.3, y - r * 0.3, r * 0.3, Style::flat(Palette::lighter(color, 0.4), 0.8));
    pen.circle(x + r * 0.25, y + r * 0.3, r * 0.22, Style::flat(Palette::darker(color, 0.3), 0.7));
}

} // namespace velmora::res
