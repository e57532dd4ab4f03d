/*
 * Runs the pixels of a cairo image surface through a 4 by 5 matrix, in place. Stored pixels are
 * premultiplied, so each is unpremultiplied, mixed, clamped to bytes and premultiplied again. The
 * flush before and the dirty mark after bracket the direct access that cairo cannot see.
 */
#include "platform/filters/ColorMatrixFilter.hpp"

#include <cairo.h>

#include "platform/render/PixelOps.hpp"

namespace platform {

std::array<double, 20> ColorMatrixFilter::greyMatrix() {
    constexpr double r = 0.3086, g = 0.6094, b = 0.082;
    return {r, g, b, 0, 0,
            r, g, b, 0, 0,
            r, g, b, 0, 0,
            0, 0, 0, 1, 0};
}

void ColorMatrixFilter::apply(cairo_surface_t* surface) const {
    if (!surface) return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return;
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto& m = matrix_;
    // A matrix that makes alpha out of nothing (an alpha offset) also colours transparent pixels.
    const bool fillsTransparent = PixelOps::clampByte(m[19]) > 0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            // An all-zero pixel would get the offsets alone, and with no alpha offset it stays
            // transparent.
            if (p == 0 && !fillsTransparent) continue;
            const uint32_t u = PixelOps::unpremultiply(p);
            const double r = (u >> 16) & 255, g = (u >> 8) & 255, b = u & 255, a = u >> 24;
            // i is where a matrix row starts. With greyMatrix, opaque pure red gives 0.3086 * 255,
            // about 78.7, in each colour.
            auto out = [&](int i) { return PixelOps::clampByte(m[i] * r + m[i + 1] * g + m[i + 2] * b + m[i + 3] * a + m[i + 4]); };
            const uint32_t nr = out(0), ng = out(5), nb = out(10), na = out(15);
            row[x] = PixelOps::premultiply((na << 24) | (nr << 16) | (ng << 8) | nb);
        }
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace platform
