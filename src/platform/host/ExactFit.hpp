#pragma once
#include "platform/geom/Point.hpp"

namespace platform {

// The window shows the whole logical stage stretched to its size in both directions (no bars,
// proportions not kept). These map window pixels to stage coordinates and back.
class ExactFit {
public:
    ExactFit(int stageWidth, int stageHeight, int windowWidth, int windowHeight);

    Point toStage(double windowX, double windowY) const;
    Point toWindow(double stageX, double stageY) const;

private:
    double stageW_, stageH_, windowW_, windowH_;
};

} // namespace platform
