/*
 * Draws a coloured halo beneath whatever a cairo image surface already holds. The surface's alpha
 * is copied to a separate one-byte plane and blurred there, so the original pixels stay intact for
 * the final blend. A table then turns each blurred alpha into a coloured pixel, which is added
 * wherever the object is not opaque.
 */
#include "platform/filters/GlowFilter.hpp"

#include <algorithm>
#include <cairo.h>
#include <vector>

#include "platform/filters/BoxBlur.hpp"
#include "platform/render/PixelOps.hpp"

namespace platform {

double GlowFilter::margin() const {
    return std::max(BoxBlur::spread(blurX, quality), BoxBlur::spread(blurY, quality));
}

void GlowFilter::apply(cairo_surface_t* surface) const {
    // Written as negated comparisons so that a NaN alpha or strength also leaves the surface
    // untouched.
    if (!surface || !(alpha > 0) || !(strength > 0)) return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return;
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    // The halo's shape: the object's alpha, blurred.
    std::vector<uint8_t> halo(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) halo[size_t(y) * w + x] = row[x] >> 24;
    }
    BoxBlur::blur(halo.data(), w, h, w, 1, BoxBlur::radiusFor(blurX), BoxBlur::radiusFor(blurY),
                  std::clamp(quality, 0, 15));

    // The object over its halo: out = obj + halo * (1 - obj.alpha), all premultiplied. The
    // halo's premultiplied pixel for each blurred alpha comes from a table.
    const double gain = strength * std::min(alpha, 1.0);
    // With strength 2 and alpha 1, a blurred alpha of 50 becomes 100, and from 128 up the halo is
    // opaque.
    uint32_t haloFor[256];
    for (int a = 0; a < 256; ++a)
        haloFor[a] = PixelOps::premultiply((uint32_t(PixelOps::clampByte(a * gain)) << 24) | (color & 0xFFFFFF));
    // Divides by 255 with rounding, without a division: 255 * 128 gives 32768 after the bias, then
    // 32896 >> 8 = 128.
    auto div255 = [](uint32_t v) { v += 128; return (v + (v >> 8)) >> 8; };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        const uint8_t* haloRow = halo.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const uint32_t haloPx = haloFor[haloRow[x]];
            const uint32_t p = row[x];
            const uint32_t keep = 255 - (p >> 24); // how much of the halo shows through
            if (haloPx == 0 || keep == 0) continue;
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // The two terms are rounded separately, so the sum is capped; a value of 256 would
                // spill into the next channel's bits.
                const uint32_t v = ((p >> shift) & 255) + div255(((haloPx >> shift) & 255) * keep);
                out |= std::min<uint32_t>(v, 255) << shift;
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace platform
