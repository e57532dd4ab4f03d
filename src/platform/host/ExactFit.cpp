#include "platform/host/ExactFit.hpp"

#include <algorithm>

namespace platform {

// A window can report 0 x 0 while minimised; treat that as 1 pixel so nothing divides by zero.
ExactFit::ExactFit(int stageWidth, int stageHeight, int windowWidth, int windowHeight)
    : stageW_(stageWidth), stageH_(stageHeight), windowW_(std::max(1, windowWidth)),
      windowH_(std::max(1, windowHeight)) {}

Point ExactFit::toStage(double windowX, double windowY) const {
    return {windowX * stageW_ / windowW_, windowY * stageH_ / windowH_};
}

Point ExactFit::toWindow(double stageX, double stageY) const {
    return {stageX * windowW_ / stageW_, stageY * windowH_ / stageH_};
}

} // namespace platform
