#include "platform/display/Bitmap.hpp"

#include <cairo.h>
#include <cmath>

namespace platform {

namespace {

// Flash-style automatic pixel snapping: a bitmap drawn unrotated at (mirrored) unit scale is
// placed on whole pixels and copied without resampling, which is both sharp and fast.
bool snapsToPixels(const cairo_matrix_t& m) {
    constexpr double tol = 1e-3;
    return std::abs(std::abs(m.xx) - 1) < tol && std::abs(std::abs(m.yy) - 1) < tol && std::abs(m.xy) < 1e-9 &&
           std::abs(m.yx) < 1e-9;
}

// Smooth sampling through a transform. Where it shrinks the picture by less than a quarter (a
// ball turning, a picture grown), bilinear sampling is what cairo's "good" filter amounts to,
// without the convolution set-up it pays for on every paint; a picture shrunk further needs
// that convolution to average what bilinear sampling would skip.
cairo_filter_t smoothFilter(const cairo_matrix_t& m) {
    // How far one pixel of the picture reaches on the target, along each of its axes.
    const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
    return sx >= 0.75 && sy >= 0.75 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD;
}

} // namespace

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : DisplayObject(Kind::Bitmap), data_(std::move(data)), smoothing_(smoothing) {
    if (data_) data_->attach(this);
}

Bitmap::~Bitmap() {
    if (data_) data_->detach(this);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> d) {
    if (d == data_) return;
    if (data_) data_->detach(this);
    data_ = std::move(d);
    if (data_) data_->attach(this);
    invalidate();
}

void Bitmap::setSmoothing(bool s) {
    if (s == smoothing_) return;
    smoothing_ = s;
    invalidate();
}

Rectangle Bitmap::contentBounds() const {
    if (!data_) return {};
    return data_->rect();
}

bool Bitmap::hitContent(double lx, double ly) const { return data_ && data_->rect().contains(lx, ly); }

void Bitmap::renderContent(cairo_t* cr) const { paintWithAlpha(cr, 1.0, true); }

bool Bitmap::pixelCopy(const Matrix& toDevice, cairo_surface_t*& pixels, PixelRect& painted, int& x, int& y) const {
    return data_ && pixelCopyOf(*data_, toDevice, pixels, painted, x, y);
}

PixelRect Bitmap::opaquePart(const Matrix& toDevice) const { return data_ ? opaquePartOf(*data_, toDevice) : PixelRect{}; }

void Bitmap::paintWithAlpha(cairo_t* cr, double alpha, bool allowSmoothing) const {
    if (data_) paintDataWithAlpha(cr, *data_, alpha, smoothing_ && allowSmoothing);
}

bool Bitmap::pixelCopyOf(const BitmapData& data, const Matrix& toDevice, cairo_surface_t*& pixels, PixelRect& painted,
                         int& x, int& y) {
    const cairo_matrix_t m{toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx, toDevice.ty};
    if (!snapsToPixels(m) || m.yy < 0) return false;
    constexpr double far = 1 << 24;
    const double left = std::round(m.x0), top = std::round(m.y0);
    if (!(std::abs(left) < far && std::abs(top) < far)) return false;
    x = static_cast<int>(left);
    y = static_cast<int>(top);
    pixels = data.surface();
    painted = data.paintedArea();
    if (m.xx < 0) { // as paintWithAlpha draws it: the mirrored copy, placed to the left
        pixels = data.mirroredSurface();
        x -= data.width();
        painted.x = data.width() - painted.x - painted.w;
    }
    return pixels != nullptr;
}

PixelRect Bitmap::opaquePartOf(const BitmapData& data, const Matrix& toDevice) {
    PixelRect opaque = data.opaqueArea();
    if (toDevice.a < 0) opaque.x = data.width() - opaque.x - opaque.w; // as pixelCopy mirrors
    return opaque;
}

void Bitmap::paintDataWithAlpha(cairo_t* cr, const BitmapData& data, double alpha, bool smoothing) {
    if (!(alpha > 0)) return;
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_filter_t filter = smoothing ? smoothFilter(m) : CAIRO_FILTER_FAST;
    cairo_surface_t* pixels = data.surface();
    if (snapsToPixels(m)) {
        const bool mirrored = m.xx < 0;
        m.x0 = std::round(m.x0);
        m.y0 = std::round(m.y0);
        m.xx = 1;
        m.yy = m.yy < 0 ? -1 : 1;
        m.xy = m.yx = 0;
        if (mirrored) { // a mirrored copy drawn straight is much cheaper than a mirroring transform
            if (cairo_surface_t* flipped = data.mirroredSurface()) {
                pixels = flipped;
                m.x0 -= data.width();
            } else {
                m.xx = -1;
            }
        }
        cairo_set_matrix(cr, &m);
        filter = CAIRO_FILTER_FAST;
    }
    cairo_set_source_surface(cr, pixels, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    if (alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

} // namespace platform
