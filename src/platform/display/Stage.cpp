#include "platform/display/Stage.hpp"

#include "platform/input/InputPath.hpp"
#include "platform/input/InputRouter.hpp"

namespace platform {

std::shared_ptr<Stage> Stage::create(int width, int height) {
    return std::shared_ptr<Stage>(new Stage(width, height));
}

Stage::Stage(int width, int height)
    : width_(width), height_(height), windowW_(width), windowH_(height),
      input_(std::make_unique<InputRouter>(*this)), inputPath_(std::make_unique<InputPath>(*this)) {}

Stage::~Stage() = default;

void Stage::notifyResize(int windowWidth, int windowHeight) {
    windowW_ = windowWidth;
    windowH_ = windowHeight;
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

void Stage::notifyEnterFrame() {
    Event e(Event::ENTER_FRAME);
    dispatchEvent(e);
}

} // namespace platform
