#pragma once
#include <memory>

#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {

// Shows a BitmapData. Hit by its rectangle. Drawn unrotated at unit scale (mirrored or not) it
// snaps to whole pixels and is copied as is; otherwise it is resampled, smoothly when
// smoothing is on. A change to the data's pixels invalidates the bitmap.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true);
    ~Bitmap() override;

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);
    // A picture that can be drawn anew (see BitmapData::sharpAt) is drawn for the screen's scale
    // and resampled from there when shown larger or smaller. On, it is drawn for the very scale
    // it is shown at, so that a backdrop scaled up to cover a screen is still copied pixel for
    // pixel; for pictures whose scale stays put, since each new scale draws them anew.
    bool drawnAtShownScale() const { return atShownScale_; }
    void setDrawnAtShownScale(bool on) { atShownScale_ = on; }

    Rectangle contentBounds() const override;
    bool hitContent(double lx, double ly) const override;
    void renderContent(cairo_t* cr) const override;
    // Paints the pixels faded by `alpha`; allowSmoothing false forces unsmoothed sampling.
    void paintWithAlpha(cairo_t* cr, double alpha, bool allowSmoothing = true) const;
    // When drawing through `toDevice` is a plain copy of pixels (unrotated, at unit scale, left
    // to right mirrored or not), the pixels that paintWithAlpha copies, the part of them that
    // has any paint and the device pixel their top-left corner lands on; false when they are
    // drawn through a transform.
    bool pixelCopy(const Matrix& toDevice, cairo_surface_t*& pixels, PixelRect& painted, int& x, int& y) const;
    // A rectangle of the pixels that pixelCopy gives for `toDevice` (mirrored or not) that are
    // all fully opaque; empty when there is none.
    PixelRect opaquePart(const Matrix& toDevice) const;

    // The same three for other pixels standing in for the bitmap's own (its picture drawn anew
    // at the target's scale, see BitmapData::sharpAt), drawn through their own transform.
    static bool pixelCopyOf(const BitmapData& data, const Matrix& toDevice, cairo_surface_t*& pixels,
                            PixelRect& painted, int& x, int& y);
    static PixelRect opaquePartOf(const BitmapData& data, const Matrix& toDevice);
    static void paintDataWithAlpha(cairo_t* cr, const BitmapData& data, double alpha, bool smoothing);

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
    bool atShownScale_ = false;
};

} // namespace platform
