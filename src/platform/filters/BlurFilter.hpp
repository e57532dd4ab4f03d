#pragma once
#include "platform/filters/BitmapFilter.hpp"

namespace platform {

// Box blur of about blurX by blurY pixels, repeated `quality` times (1 box, 2 tent, 3 close to
// a Gaussian).
class BlurFilter : public BitmapFilter {
public:
    BlurFilter(double blurX = 4, double blurY = 4, int quality = 1) : blurX(blurX), blurY(blurY), quality(quality) {}
    double blurX, blurY; int quality;
    double margin() const override;
    void apply(cairo_surface_t* surface) const override;
};

} // namespace platform
