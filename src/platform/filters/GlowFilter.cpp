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

    // The object over its halo: out = obj + halo * (1 - obj.alpha), all premultiplied.
    const double gain = strength * std::min(alpha, 1.0);
    const uint32_t cr = (color >> 16) & 255, cg = (color >> 8) & 255, cb = color & 255;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t ga = PixelOps::clampByte(halo[size_t(y) * w + x] * gain);
            if (ga == 0) continue;
            const uint32_t p = row[x];
            const uint32_t keep = 255 - (p >> 24); // how much of the halo shows through
            if (keep == 0) continue;
            const uint32_t haloPx = PixelOps::premultiply((ga << 24) | (cr << 16) | (cg << 8) | cb);
            auto ch = [&](int shift) {
                const uint32_t v = ((p >> shift) & 255) + (((haloPx >> shift) & 255) * keep + 127) / 255;
                return std::min<uint32_t>(v, 255) << shift;
            };
            row[x] = ch(24) | ch(16) | ch(8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace platform
