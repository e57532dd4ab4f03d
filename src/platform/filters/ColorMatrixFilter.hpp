#pragma once
#include <array>

#include "platform/filters/BitmapFilter.hpp"

namespace platform {

// 4 rows x 5 columns: each output channel (R, G, B, A) = row . (r, g, b, a, 1) with the
// offset column in 0..255, on unpremultiplied values.
class ColorMatrixFilter : public BitmapFilter {
public:
    explicit ColorMatrixFilter(std::array<double, 20> matrix) : matrix_(matrix) {}
    const std::array<double, 20>& matrix() const { return matrix_; }
    void apply(cairo_surface_t* surface) const override;

    // The usual luminance-weighted grey: every colour channel becomes
    // 0.3086 r + 0.6094 g + 0.082 b, alpha is kept.
    static std::array<double, 20> greyMatrix();

private:
    std::array<double, 20> matrix_;
};

} // namespace platform
