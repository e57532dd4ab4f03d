#include "manager/layerManager/Layer.hpp"

namespace velmora {

// A shape shows nothing outside the rectangle it fills, so the clip flag needs no clipping of
// its own; it is kept for what the caller asked.
Layer::Layer(double x, double y, double width, double height, double corner, double alpha, uint32_t color,
             bool clip)
    : color(color), alphaA(alpha), clip(clip) {
    graphics().beginFill(color, alpha);
    if (corner > 0) graphics().drawRoundRect(x, y, width, height, corner, corner);
    else graphics().drawRect(x, y, width, height);
    graphics().endFill();
}

void Layer::resize(double width, double height) {
    graphics().clear();
    graphics().beginFill(color, alphaA);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
}

void Layer::move(double x, double y) {
    setX(x);
    setY(y);
}

} // namespace velmora
