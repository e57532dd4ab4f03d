#pragma once
#include <memory>

#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform {

// Shows a BitmapData. Hit by its rectangle.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true);

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);

    Rectangle contentBounds() const override;
    bool hitContent(double lx, double ly) const override;
    void renderContent(cairo_t* cr) const override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
    uint64_t seenRevision_ = 0;
};

} // namespace platform
