/*
 * Converts positions between window points, drawable pixels and stage coordinates. The constructor
 * fits the stage into the drawable once, and both directions go through that rectangle, so pointer
 * and picture agree; a changed window needs a new view.
 */
#include "platform/host/StageView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/host/ExactFit.hpp"

namespace platform {

namespace {

// A minimised window can report 0 x 0; one pixel keeps every ratio finite.
StageView::Size atLeastOne(StageView::Size s) { return {std::max(1, s.width), std::max(1, s.height)}; }

} // namespace

// shown_ is declared last, so it is computed from sizes already raised to at least one.
StageView::StageView(Size stage, Size drawable, Size window, Fit fit)
    : stage_(atLeastOne(stage)), drawable_(atLeastOne(drawable)), window_(atLeastOne(window)),
      shown_(fitInto(stage_, drawable_, fit)) {}

StageView::PixelRect StageView::fitInto(Size stage, Size drawable, Fit fit) {
    if (fit == Fit::Exact) return {0, 0, drawable.width, drawable.height};
    // The smaller ratio makes both sides fit. A stage of 800 x 600 in 1920 x 1080 has ratios 2.4
    // and 1.8, so it becomes 1440 x 1080 at x 240.
    const double scale = std::min(double(drawable.width) / stage.width, double(drawable.height) / stage.height);
    const int w = std::clamp(static_cast<int>(std::lround(stage.width * scale)), 1, drawable.width);
    const int h = std::clamp(static_cast<int>(std::lround(stage.height * scale)), 1, drawable.height);
    return {(drawable.width - w) / 2, (drawable.height - h) / 2, w, h};
}

Point StageView::toStage(double windowX, double windowY) const {
    const double px = windowX * drawable_.width / window_.width;
    const double py = windowY * drawable_.height / window_.height;
    return ExactFit(stage_.width, stage_.height, shown_.width, shown_.height).toStage(px - shown_.x, py - shown_.y);
}

Point StageView::fractionToStage(double fx, double fy) const {
    return toStage(fx * window_.width, fy * window_.height);
}

Point StageView::toWindow(double stageX, double stageY) const {
    const Point p = ExactFit(stage_.width, stage_.height, shown_.width, shown_.height).toWindow(stageX, stageY);
    return {(p.x + shown_.x) * window_.width / drawable_.width, (p.y + shown_.y) * window_.height / drawable_.height};
}

// The far edges are outside: on a stage 800 wide, x 799.5 is on it and 800 is not.
bool StageView::onStage(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < stage_.width && p.y < stage_.height; }

} // namespace platform
