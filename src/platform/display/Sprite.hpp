#pragma once
#include <optional>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"

namespace platform {

// A container with its own vector graphics, drawn below its children.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // The hand cursor shows while the pointer is over this sprite (or its children) when both
    // are set.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    // Follows the pointer until stopDrag(), keeping the offset from where the drag began
    // (or centred on the pointer with lockCenter), optionally kept within `bounds` (parent space).
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }
    void renderContent(cairo_t* cr) const override;
    bool vectorContent(VectorContent& out) const override {
        out.add(&graphics_);
        return true;
    }

private:
    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

} // namespace platform
