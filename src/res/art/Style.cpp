/*
 * Each factory starts from a default Style and sets just the fields its look needs, so whatever it
 * leaves alone keeps the header's default. That is why flat and radial styles have no outline:
 * their line width stays 0.
 */
#include "res/art/Style.hpp"

#include "res/art/Palette.hpp"

namespace velmora::res {

using platform::Graphics;

Style Style::outlined(uint32_t fill, double width) { return outlined(fill, Palette::outlineOf(fill), width); }

Style Style::outlined(uint32_t fill, uint32_t line, double width) {
    Style s;
    s.fill = fill;
    s.line = line;
    s.lineWidth = width;
    return s;
}

Style Style::flat(uint32_t fill, double alpha) {
    Style s;
    s.fill = fill;
    s.fillAlpha = alpha;
    return s;
}

Style Style::stroke(uint32_t line, double width, double alpha) {
    Style s;
    // Without this the default Solid kind would fill the shape white.
    s.kind = Kind::None;
    s.line = line;
    s.lineWidth = width;
    s.lineAlpha = alpha;
    return s;
}

// Both x values are 0, so the gradient varies with y alone, from top to bottom in the pen's local
// coordinates.
Style Style::vertical(double top, double bottom, std::vector<Graphics::Stop> stops, uint32_t line, double width) {
    Style s;
    s.kind = Kind::Linear;
    s.x0 = 0;
    s.y0 = top;
    s.x1 = 0;
    s.y1 = bottom;
    s.stops = std::move(stops);
    s.line = line;
    s.lineWidth = width;
    return s;
}

Style Style::radial(double cx, double cy, double radius, std::vector<Graphics::Stop> stops) {
    Style s;
    s.kind = Kind::Radial;
    s.x0 = cx;
    s.y0 = cy;
    s.r = radius;
    s.stops = std::move(stops);
    return s;
}

} // namespace velmora::res
