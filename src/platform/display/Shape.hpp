/*
 * Draws, measures and hit-tests through one Graphics, so all three work from the same commands.
 * Edits made through graphics() invalidate the shape by way of the callback set in its
 * constructor.
 */
#pragma once
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Graphics.hpp"

namespace platform {

// Vector graphics only; takes no children.
class Shape : public DisplayObject {
public:
    Shape();
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }
    void renderContent(cairo_t* cr) const override;
    bool vectorContent(VectorContent& out) const override {
        out.add(&graphics_);
        return true;
    }

private:
    Graphics graphics_;
};

} // namespace platform
