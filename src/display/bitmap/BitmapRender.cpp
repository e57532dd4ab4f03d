#include "display/bitmap/BitmapRender.hpp"

#include "manager/timeManager/TimeManager.hpp"

namespace velmora {

int BitmapRender::frameSet = 30;

BitmapRender::BitmapRender(const std::shared_ptr<platform::DisplayObjectContainer>& viewport,
                           std::shared_ptr<BitmapClip> scene, int width, int height)
    : viewport_(viewport), scene_(std::move(scene)) {
    resize(width, height);
    if (viewport) viewport->addChild(holder_);
}

BitmapRender::~BitmapRender() { TimeManager::ins().remove(platform::callback(this, &BitmapRender::redraw)); }

void BitmapRender::resize(int width, int height) {
    canvas_ = std::make_shared<platform::BitmapData>(width, height, true, 0);
    if (!holder_) {
        holder_ = std::make_shared<platform::Bitmap>(canvas_, true);
        // A picture only: the canvas covers the whole field and must not take the clicks meant
        // for the harbors and the open ground beneath it.
        holder_->setMouseEnabled(false);
    } else {
        holder_->setBitmapData(canvas_);
    }
}

void BitmapRender::reset() { canvas_->clear(); }

void BitmapRender::start() {
    TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &BitmapRender::redraw), frameSet);
}

void BitmapRender::stop() { TimeManager::ins().remove(platform::callback(this, &BitmapRender::redraw)); }

void BitmapRender::redraw() {
    if (pause) return;
    const auto canvas = canvas_; // the scene may resize the renderer while it draws
    canvas->lock();
    canvas->clear();
    if (scene_) scene_->render(*canvas);
    canvas->unlock();
}

} // namespace velmora
