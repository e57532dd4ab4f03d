#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/PixelRect.hpp"

namespace platform {

// The smallest pixel rectangle holding both; an empty one adds nothing.
inline PixelRect united(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part of a target that must be drawn anew, as a few rectangles of whole pixels within the
// target. Each rectangle costs the renderer one walk of the scene, so rectangles that overlap or
// nearly touch are merged as they come, and past a handful the two whose union wastes least
// are merged; once the rectangles cover most of the target, the whole target is cheaper.
// The rectangles never overlap one another, so nothing is drawn twice.
class DamageRegion {
public:
    static constexpr size_t kMaxRects = 6;

    DamageRegion(int width, int height);

    void clear() { rects_.clear(); }
    // Adds `r`, cut to the target.
    void add(const PixelRect& r);
    void addAll() { rects_.assign(1, bounds_); }
    // Makes the rectangles that `r` reaches into one (with all they then overlap), so that what
    // lies within `r` is drawn in one piece.
    void join(const PixelRect& r);

    bool empty() const { return rects_.empty(); }
    bool whole() const { return rects_.size() == 1 && rects_.front() == bounds_; }
    const std::vector<PixelRect>& rects() const { return rects_; }
    const PixelRect& bounds() const { return bounds_; }
    int64_t area() const;

private:
    void mergeCheapestPair();
    void coverMostByWhole();

    PixelRect bounds_;
    std::vector<PixelRect> rects_;
};

} // namespace platform
