#pragma once
#include <cstdint>

#include "platform/filters/BitmapFilter.hpp"

namespace platform {

// A soft halo of `color` (0xRRGGBB) around the opaque parts, drawn under the object: the
// object's alpha is blurred (box blur, `quality` passes, boxes of about blurX by blurY pixels),
// multiplied by `strength` (capped at opaque) and by `alpha`.
class GlowFilter : public BitmapFilter {
public:
    GlowFilter(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
               double strength = 2, int quality = 1)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality) {}
    uint32_t color; double alpha, blurX, blurY, strength; int quality;
    double margin() const override;
    void apply(cairo_surface_t* surface) const override;
};

} // namespace platform
