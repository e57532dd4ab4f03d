#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/display/BitmapData.hpp"
#include "platform/display/Shape.hpp"

namespace rendertest {

inline std::shared_ptr<platform::Shape> rectShape(uint32_t rgb, double x, double y, double w, double h,
                                                  double alpha = 1) {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive; empty when x1 < x0
    bool empty() const { return x1 < x0; }
    // Both ends count, so x0 = 3 and x1 = 5 give a width of 3.
    int width() const { return empty() ? 0 : x1 - x0 + 1; }
    int height() const { return empty() ? 0 : y1 - y0 + 1; }
};

// The smallest box holding every pixel whose alpha is above `minAlpha`.
inline Box alphaBox(const platform::BitmapData& bmp, uint32_t minAlpha = 0) {
    // Starts inside out, so the first matching pixel sets all four edges.
    Box b{bmp.width(), bmp.height(), -1, -1};
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            if ((bmp.getPixel32(x, y) >> 24) > minAlpha) {
                b.x0 = std::min(b.x0, x); b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x); b.y1 = std::max(b.y1, y);
            }
    // With no match x1 is still -1; the default box puts x0 and y0 at 0 instead of the bitmap's
    // size.
    if (b.x1 < 0) return {};
    return b;
}

inline int countPixels(const platform::BitmapData& bmp, const std::function<bool(uint32_t)>& pred) {
    int n = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            if (pred(bmp.getPixel32(x, y))) ++n;
    return n;
}

// The mask drops the channels above: 0xFF336633 shifted by 16 is 0xFF33, which leaves 0x33, or 51.
inline int channel(uint32_t argb, int shift) { return int((argb >> shift) & 255); }
inline int alphaOf(uint32_t argb) { return channel(argb, 24); }
inline int redOf(uint32_t argb) { return channel(argb, 16); }
inline int greenOf(uint32_t argb) { return channel(argb, 8); }
inline int blueOf(uint32_t argb) { return channel(argb, 0); }

// The most any channel of two pixels differs by.
inline int pixelDifference(uint32_t p, uint32_t q) {
    int most = 0;
    for (int shift : {0, 8, 16, 24}) most = std::max(most, std::abs(channel(p, shift) - channel(q, shift)));
    return most;
}

// Drawn from another whole-pixel corner, cairo's antialiasing is the same down the picture but
// not always across it: a pixel on a nearly level edge (a disc's top) may gain or lose one of
// its sample rows when the drawing starts some pixels further left. Anything else, a part
// placed a pixel off above all, shows on whole rows and columns of pixels.
inline ::testing::AssertionResult showsTheSame(const platform::BitmapData& a, const platform::BitmapData& b) {
    int past1 = 0, most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int d = pixelDifference(a.getPixel32(x, y), b.getPixel32(x, y));
            most = std::max(most, d);
            if (d > 1) ++past1;
        }
    const int allowed = a.width() * a.height() / 1000;
    if (past1 <= allowed && most <= 24) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << past1 << " pixels differ by more than a level (at most " << allowed
                                         << " may), by up to " << most;
}

} // namespace rendertest
