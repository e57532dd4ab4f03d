/*
 * Blurs a cairo image surface in place by handing its raw bytes to BoxBlur, and reports as margin
 * the farthest those same passes can carry content.
 */
#include "platform/filters/BlurFilter.hpp"

#include <algorithm>
#include <cairo.h>

#include "platform/filters/BoxBlur.hpp"

namespace platform {

double BlurFilter::margin() const {
    // The wider axis decides: blurX 4 is radius 2, so three passes reach 6 pixels.
    return std::max(BoxBlur::spread(blurX, quality), BoxBlur::spread(blurY, quality));
}

void BlurFilter::apply(cairo_surface_t* surface) const {
    if (!surface) return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return;
    // Premultiplied channels blur independently and stay consistent (colour never exceeds alpha).
    BoxBlur::blur(data, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                  cairo_image_surface_get_stride(surface), 4, BoxBlur::radiusFor(blurX), BoxBlur::radiusFor(blurY),
                  std::clamp(quality, 0, 15));
    cairo_surface_mark_dirty(surface);
}

} // namespace platform
