/*
 * An axis-aligned rectangle kept as corner and size, with the far edges computed on demand. A
 * width or height of zero or less counts as empty.
 */
#pragma once
#include <algorithm>

#include "platform/geom/Point.hpp"

namespace platform {

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The far edges are outside: x 0 with width 10 holds 0 but not 10, so adjoining rectangles
    // never both claim a point.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool intersects(const Rectangle& o) const {
        // Strict comparisons, so rectangles that merely touch do not intersect.
        return !isEmpty() && !o.isEmpty() && o.x < right() && o.right() > x && o.y < bottom() && o.bottom() > y;
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle unite(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

} // namespace platform
