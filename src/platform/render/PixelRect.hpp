#pragma once
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/geom/Rectangle.hpp"

namespace platform {

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    // The smallest pixel rectangle covering `r`.
    static PixelRect covering(const Rectangle& r) {
        if (r.isEmpty()) return {};
        const double x0 = std::floor(r.x), y0 = std::floor(r.y);
        const double x1 = std::ceil(r.right()), y1 = std::ceil(r.bottom());
        // Far outside any surface we make: keep the arithmetic in int range.
        constexpr double lim = 1 << 24;
        if (!(x0 > -lim && y0 > -lim && x1 < lim && y1 < lim)) return {};
        return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    }
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(const PixelRect& o) const {
        return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
    }
    PixelRect intersect(const PixelRect& o) const {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    PixelRect expanded(int m) const { return empty() ? *this : PixelRect{x - m, y - m, w + 2 * m, h + 2 * m}; }
    PixelRect shifted(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
    // What of this rectangle lies outside `inner` (which lies within it), as four rectangles,
    // some of them empty: the rows above and below it, then the columns either side of it.
    std::array<PixelRect, 4> around(const PixelRect& inner) const {
        const int innerRight = inner.x + inner.w, innerBottom = inner.y + inner.h;
        return {PixelRect{x, y, w, inner.y - y}, PixelRect{x, innerBottom, w, y + h - innerBottom},
                PixelRect{x, inner.y, inner.x - x, inner.h}, PixelRect{innerRight, inner.y, x + w - innerRight, inner.h}};
    }
    bool operator==(const PixelRect&) const = default;
};

} // namespace platform
