/*
 * Recolours pixels of cairo image surfaces in place and finds rectangles of painted, changed or
 * opaque pixels in them. Each pass follows cairo's order for direct access: flush, take the data
 * pointer, step through rows by the stride in bytes, and, after writing, mark the area dirty. A
 * colour transform picks one of three per-pixel functions by surface format and by whether the
 * transform has offsets. The painted and differing searches share one scan and differ just in the
 * test they hand it, while the opaque search grows a band outwards from the middle. No state is
 * kept between calls.
 */
#include "platform/render/PixelOps.hpp"

#include <algorithm>
#include <cairo.h>

namespace platform {

namespace {

// Only multipliers: work on premultiplied values directly (r_p' = r_p * rm * am, kept <= a').
uint32_t scaleOnly(uint32_t p, const ColorTransform& ct) {
    const uint32_t a = p >> 24;
    if (a == 0) return 0;
    const uint8_t na = PixelOps::clampByte(a * ct.alphaMultiplier);
    if (na == 0) return 0;
    // The ratio comes from the rounded, clamped alpha, not from the multiplier, so colour and
    // alpha stay in step when alpha saturates: alpha 200 times 2 gives 255, f is 1.275, and a
    // stored channel of 40 becomes 51, not 80.
    const double f = double(na) / a;
    auto ch = [&](int shift, double m) {
        const double v = ((p >> shift) & 255) * m * f;
        // Capping at the new alpha keeps the pixel valid as premultiplied; a brightened channel
        // stops at full intensity for that alpha.
        return uint32_t(std::min<uint8_t>(PixelOps::clampByte(v), na)) << shift;
    };
    return (uint32_t(na) << 24) | ch(16, ct.redMultiplier) | ch(8, ct.greenMultiplier) | ch(0, ct.blueMultiplier);
}

uint32_t general(uint32_t p, const ColorTransform& ct, bool touchTransparent) {
    if ((p >> 24) == 0 && !touchTransparent) return 0;
    // A transparent pixel let through arrives here as zero, so the offsets alone decide it: alpha
    // offset 128 with red offset 255 gives 0x80FF0000, stored premultiplied as 0x80800000.
    const uint32_t u = PixelOps::unpremultiply(p);
    const uint32_t a = PixelOps::clampByte((u >> 24) * ct.alphaMultiplier + ct.alphaOffset);
    const uint32_t r = PixelOps::clampByte(((u >> 16) & 255) * ct.redMultiplier + ct.redOffset);
    const uint32_t g = PixelOps::clampByte(((u >> 8) & 255) * ct.greenMultiplier + ct.greenOffset);
    const uint32_t b = PixelOps::clampByte((u & 255) * ct.blueMultiplier + ct.blueOffset);
    return PixelOps::premultiply((a << 24) | (r << 16) | (g << 8) | b);
}

// Opaque (RGB24) surfaces: alpha stays 255, only colour channels change.
uint32_t opaque(uint32_t p, const ColorTransform& ct) {
    const uint32_t r = PixelOps::clampByte(((p >> 16) & 255) * ct.redMultiplier + ct.redOffset);
    const uint32_t g = PixelOps::clampByte(((p >> 8) & 255) * ct.greenMultiplier + ct.greenOffset);
    const uint32_t b = PixelOps::clampByte((p & 255) * ct.blueMultiplier + ct.blueOffset);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The smallest rectangle of a w x h grid holding every pixel that `marked(x, y)` names (empty
// for none): each row is looked at from both ends only up to its first marked pixel.
template <class Marked>
PixelRect boxOfMarked(int w, int h, const Marked& marked) {
    // Starts inverted, so the first marked row sets every edge and x1 is still -1 if no row has a
    // mark.
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        int first = 0;
        while (first < w && !marked(first, y)) ++first;
        if (first == w) continue;
        // Needs no lower bound: this row has a mark at `first`, where the search stops at the
        // latest.
        int last = w - 1;
        while (!marked(last, y)) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {};
    // Both ends are inclusive, hence the +1: marks at (2, 1) and (5, 3) give {2, 1, 4, 3}.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace

void PixelOps::applyColorTransform(cairo_surface_t* s, int x, int y, int w, int h, const ColorTransform& ct,
                                   bool touchTransparent) {
    if (!s || ct.isIdentity()) return;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    if (!data) return;
    const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const bool isOpaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    // Clips to the surface, so callers may pass areas hanging over its edges: x = -3 with w = 10
    // covers columns 0 to 6.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(sw, x + w), y1 = std::min(sh, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    // Without offsets a clear pixel stays clear whatever the multipliers, so `touchTransparent`
    // matters just for the general path. Scaling directly also spares the rounding of a trip
    // through unpremultiplied bytes.
    const bool onlyScale = ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
    for (int row = y0; row < y1; ++row) {
        auto* px = reinterpret_cast<uint32_t*>(data + row * stride);
        for (int col = x0; col < x1; ++col) {
            uint32_t& p = px[col];
            if (isOpaque) p = opaque(p, ct);
            else if (onlyScale) p = scaleOnly(p, ct);
            else p = general(p, ct, touchTransparent);
        }
    }
    // Tells cairo that the pixels changed behind its back; without it, cairo may go on using what
    // it cached of the old ones.
    cairo_surface_mark_dirty_rectangle(s, x0, y0, x1 - x0, y1 - y0);
}

void PixelOps::applyColorTransform(cairo_surface_t* s, const ColorTransform& ct, bool touchTransparent) {
    if (!s) return;
    applyColorTransform(s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), ct,
                        touchTransparent);
}

cairo_surface_t* PixelOps::createArgb(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo reports failure through an error surface rather than null, so the status has to be
    // asked. On success the caller owns the reference.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s; // new image surfaces are zeroed (transparent)
}

PixelRect PixelOps::paintedArea(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return {0, 0, w, h};
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    if (!data) return {};
    const int stride = cairo_image_surface_get_stride(s);
    // A clear premultiplied pixel is zero in all four bytes, so one comparison of the whole word
    // is enough.
    return boxOfMarked(w, h, [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x] != 0; });
}

PixelRect PixelOps::differingArea(cairo_surface_t* a, cairo_surface_t* b) {
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    const PixelRect whole{0, 0, w, h};
    const int bw = cairo_image_surface_get_width(b), bh = cairo_image_surface_get_height(b);
    // A larger `b` could differ where `a` has no pixels, which no rectangle of `a` could express,
    // so the answer falls back to everything.
    if (cairo_image_surface_get_format(a) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(b) != CAIRO_FORMAT_ARGB32 || bw > w || bh > h)
        return whole;
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const unsigned char* da = cairo_image_surface_get_data(a);
    const unsigned char* db = cairo_image_surface_get_data(b);
    if (!da || !db) return whole;
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    return boxOfMarked(w, h, [&](int x, int y) {
        const uint32_t own = reinterpret_cast<const uint32_t*>(da + y * sa)[x];
        const uint32_t other = x < bw && y < bh ? reinterpret_cast<const uint32_t*>(db + y * sb)[x] : 0u;
        return own != other;
    });
}

PixelRect PixelOps::opaqueArea(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (w <= 0 || h <= 0) return {};
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) return {0, 0, w, h};
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return {};
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    if (!data) return {};
    const int stride = cairo_image_surface_get_stride(s);
    const int mid = w / 2;
    // The run of opaque pixels through the middle column of row y, as [left, right).
    auto run = [&](int y, int& left, int& right) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        auto opaque = [&](int x) { return (row[x] >> 24) == 255; };
        // A row counts just when its middle pixel is opaque, so all runs share column `mid` and
        // the overlap of any of them is at least one pixel wide.
        if (!opaque(mid)) return false;
        left = mid;
        while (left > 0 && opaque(left - 1)) --left;
        right = mid + 1;
        while (right < w && opaque(right)) ++right;
        return true;
    };
    // The band is rows [top, bottom), starting as the middle row alone; if that row's middle pixel
    // is not opaque, the result is empty even with opaque pixels elsewhere.
    int top = h / 2, bottom = top + 1, left = 0, right = 0;
    if (!run(top, left, right)) return {};
    PixelRect best{left, top, right - left, 1};
    // Grows the band a row at a time, on the side that narrows it least, keeping the largest.
    for (;;) {
        int upL = 0, upR = 0, downL = 0, downR = 0;
        const bool up = top > 0 && run(top - 1, upL, upR);
        const bool down = bottom < h && run(bottom, downL, downR);
        if (!up && !down) break;
        // The -1 of a side that cannot grow loses to any real overlap, and equal widths go
        // upwards.
        const int upW = up ? std::min(right, upR) - std::max(left, upL) : -1;
        const int downW = down ? std::min(right, downR) - std::max(left, downL) : -1;
        if (upW >= downW) {
            --top;
            left = std::max(left, upL), right = std::min(right, upR);
        } else {
            ++bottom;
            left = std::max(left, downL), right = std::min(right, downR);
        }
        // Growth goes on past a smaller area, since later rows can make up for it: 10 x 3 is 30,
        // narrowing to 4 x 4 drops to 16, but 4 x 8 reaches 32 and wins. The products are 64-bit
        // so that large surfaces cannot overflow.
        if (int64_t(right - left) * (bottom - top) > int64_t(best.w) * best.h)
            best = {left, top, right - left, bottom - top};
    }
    return best;
}

} // namespace platform
