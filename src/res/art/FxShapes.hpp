#pragma once
#include <cstdint>
#include <vector>

#include "platform/geom/Point.hpp"

namespace velmora::res {

class Pen;

// Shapes the magic and the effects are made of, each centred or based on the given point.
class FxShapes {
public:
    // A flame standing on (x, y): outer tongue, inner core.
    static void flame(Pen& pen, double x, double y, double w, double h, uint32_t outer, uint32_t inner,
                      double lean = 0);
    // A cloud puff of overlapping circles.
    static void puff(Pen& pen, double x, double y, double r, uint32_t color, double alpha);
    // A four- or many-pointed glint.
    static void glint(Pen& pen, double x, double y, double r, uint32_t color, double alpha = 1);
    // A drop falling or flying in direction `deg`.
    static void droplet(Pen& pen, double x, double y, double r, double deg, uint32_t color, double alpha = 1);
    // A jagged bolt from a to b with `kinks` bends, deterministic for a seed.
    static void bolt(Pen& pen, platform::Point a, platform::Point b, int kinks, unsigned seed, double width,
                     uint32_t color, double alpha = 1);
    static void snowflake(Pen& pen, double x, double y, double r, double rotationDeg, uint32_t color,
                          double alpha = 1);
    // Rays around a centre.
    static void rays(Pen& pen, double x, double y, double r0, double r1, int count, double rotationDeg,
                     double width, uint32_t color, double alpha);
    // A rock with a few facets.
    static void rock(Pen& pen, double x, double y, double r, double rotationDeg, uint32_t color);
    // Points on a circle, `count` of them, starting at `startDeg`.
    static std::vector<platform::Point> around(double x, double y, double r, int count, double startDeg = 0);
    // A small deterministic noise source for scattering art.
    static double noise(unsigned seed);
};

} // namespace velmora::res
