#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/geom/Rectangle.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A filter applied to a rendered copy of an object. Filters are immutable once made: to change
// one, make a new one and set the object's filter list again.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    // How far the filter's output reaches past the input's bounds on each side.
    virtual double margin() const { return 0; }
    // Applies the filter in place to an ARGB32 image surface.
    virtual void apply(cairo_surface_t* surface) const = 0;
};

// 4 rows x 5 columns: each output channel (R, G, B, A) = row . (r, g, b, a, 1) with the
// offset column in 0..255, on unpremultiplied values.
class ColorMatrixFilter : public BitmapFilter {
public:
    explicit ColorMatrixFilter(std::array<double, 20> matrix) : matrix_(matrix) {}
    const std::array<double, 20>& matrix() const { return matrix_; }
    void apply(cairo_surface_t* surface) const override;

private:
    std::array<double, 20> matrix_;
};

// A soft halo of `color` around the opaque parts, drawn under the object.
class GlowFilter : public BitmapFilter {
public:
    GlowFilter(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
               double strength = 2, int quality = 1)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality) {}
    uint32_t color; double alpha, blurX, blurY, strength; int quality;
    double margin() const override;
    void apply(cairo_surface_t* surface) const override;
};

class BlurFilter : public BitmapFilter {
public:
    BlurFilter(double blurX = 4, double blurY = 4, int quality = 1) : blurX(blurX), blurY(blurY), quality(quality) {}
    double blurX, blurY; int quality;
    double margin() const override;
    void apply(cairo_surface_t* surface) const override;
};

} // namespace platform
