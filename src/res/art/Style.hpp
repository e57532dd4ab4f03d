#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Graphics.hpp"

namespace velmora::res {

// How a shape is filled and outlined. A fill may be flat or a gradient given in the pen's local
// coordinates; a line width of 0 draws no outline.
struct Style {
    enum class Kind { Solid, Linear, Radial, None };
    Kind kind = Kind::Solid;
    uint32_t fill = 0xFFFFFF;
    double fillAlpha = 1;
    uint32_t line = 0;
    double lineWidth = 0;
    double lineAlpha = 1;
    // Gradient geometry (local): linear from (x0, y0) to (x1, y1); radial around (x0, y0), radius r.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0;
    std::vector<platform::Graphics::Stop> stops;

    // A flat fill with the usual dark outline of its own hue.
    static Style outlined(uint32_t fill, double width = 2);
    static Style outlined(uint32_t fill, uint32_t line, double width);
    static Style flat(uint32_t fill, double alpha = 1);
    static Style stroke(uint32_t line, double width, double alpha = 1);
    static Style vertical(double top, double bottom, std::vector<platform::Graphics::Stop> stops,
                          uint32_t line = 0, double width = 0);
    static Style radial(double cx, double cy, double radius, std::vector<platform::Graphics::Stop> stops);
    Style& alpha(double a) { fillAlpha = a; lineAlpha = a; return *this; }
};

} // namespace velmora::res
