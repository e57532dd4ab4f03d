/*
 * Holds the stage's sizes and tells listeners about resizes and frames. The shorter notifyResize
 * works out the visible area and clip, from the layout if one is set, then hands over to the
 * longer one, which stores them and dispatches.
 */
#include "platform/display/Stage.hpp"

#include "platform/input/InputPath.hpp"
#include "platform/input/InputRouter.hpp"

namespace platform {

std::shared_ptr<Stage> Stage::create(int width, int height) {
    return std::shared_ptr<Stage>(new Stage(width, height));
}

Stage::Stage(int width, int height)
    : width_(width), height_(height), windowW_(width), windowH_(height),
      visible_{0, 0, double(width), double(height)}, stageClip_(visible_), input_(std::make_unique<InputRouter>(*this)),
      inputPath_(std::make_unique<InputPath>(*this)) {}

// Defined here, where InputRouter and InputPath are complete types, as their unique_ptrs need.
Stage::~Stage() = default;

void Stage::notifyResize(int windowWidth, int windowHeight) {
    Rectangle visible{0, 0, double(width_), double(height_)}, clip = visible;
    if (layout_) layout_(windowWidth, windowHeight, visible, clip);
    notifyResize(windowWidth, windowHeight, visible, clip);
}

void Stage::notifyResize(int windowWidth, int windowHeight, const Rectangle& visible, const Rectangle& stageClip) {
    // Whatever the host says, the screen shows the whole stage.
    const Rectangle whole{0, 0, double(width_), double(height_)};
    // On an 800 x 600 stage, an area 1000 wide from x -100 stays; one 600 wide from x 100 grows to
    // 0..800.
    visible_ = visible.unite(whole);
    stageClip_ = stageClip.unite(whole);
    windowW_ = windowWidth;
    windowH_ = windowHeight;
    // Dispatched last, so listeners read the new sizes.
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

void Stage::notifyEnterFrame() {
    Event e(Event::ENTER_FRAME);
    dispatchEvent(e);
}

} // namespace platform
