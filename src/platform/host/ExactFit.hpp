#pragma once
#include "platform/geom/Point.hpp"

namespace platform {

// The whole logical stage stretched over a rectangle in both directions (proportions not kept):
// the window's drawable in exact fit, the centred part of it with --keep-aspect (StageView).
// These map the rectangle's pixels, from its top left, to stage coordinates and back.
class ExactFit {
public:
    ExactFit(int stageWidth, int stageHeight, int windowWidth, int windowHeight);

    Point toStage(double windowX, double windowY) const;
    Point toWindow(double stageX, double stageY) const;

private:
    double stageW_, stageH_, windowW_, windowH_;
};

} // namespace platform
