#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/Graphics.hpp"
#include "platform/geom/Point.hpp"

namespace velmora {

// Line drawing on a vector drawing surface. Every routine adds to what is drawn there (drawRect
// clears first); a zero-length line draws nothing. Colours are 0xRRGGBB, alpha 0..1.
class Draw {
public:
    using Point = platform::Point;

    static void solidLine(platform::Graphics& g, Point start, Point end, double thickness = 1,
                          uint32_t color = 0xFFFFFF, double alpha = 1);
    // Dashes of `dash` with gaps of `gap`; the last dash is drawn whole even past the end.
    static void dashedLine(platform::Graphics& g, Point start, Point end, double dash = 5, double gap = 5,
                           double thickness = 1, uint32_t color = 0xFFFFFF, double alpha = 1);
    // Circle outlines of `radius`, the first centred on the start, none ever centred on the end.
    static void dottedLine(platform::Graphics& g, Point start, Point end, double gap = 5, double radius = 1,
                           double thickness = 1, uint32_t color = 0xFFFFFF, double alpha = 1);
    // 1 by 1 square outlines on whole pixel positions.
    static void pixelDottedLine(platform::Graphics& g, Point start, Point end, double gap = 5,
                                double thickness = 1, uint32_t color = 0xFFFFFF, double alpha = 1);
    // Clears the surface, then a dashed outline through the four corners.
    static void drawRect(const std::array<Point, 4>& corners, platform::Graphics& g, double thickness = 1,
                         uint32_t color = 0x000000);

    // The geometry the routines above draw, for callers and tests that need it.
    struct Segment {
        Point from, to;
    };
    static std::vector<Segment> dashes(Point start, Point end, double dash, double gap);
    // Centres of the dots (dottedLine) or corners of the squares (pixelDottedLine).
    static std::vector<Point> dots(Point start, Point end, double gap, double radius);
    static std::vector<Point> pixelDots(Point start, Point end, double gap);
};

} // namespace velmora
