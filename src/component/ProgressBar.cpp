/*
 * Converts between a value and a ratio and shows the ratio as the scale of `stick`. Both setters
 * end in setProgress(), which stores ratio and value together and then dispatches the event.
 */
#include "component/ProgressBar.hpp"

#include <cmath>

#include "component/event/ProgressEvent.hpp"

namespace velmora {

ProgressBar::ProgressBar(Clip clip, double minVal, double maxVal, std::string direction)
    : Component(std::move(clip)), minVal_(minVal), maxVal_(maxVal), direction_(std::move(direction)) {}

void ProgressBar::init() {
    if (view_) {
        bg_ = view_->getChildByName("bg");
        if (bg_) {
            bg_->setMouseEnabled(false);
            // Only a container has children to switch off; `bg` may be a plain display object.
            if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(bg_)) c->setMouseChildren(false);
        }
        stick_ = view_->getChildByName("stick");
        view_->setButtonMode(true);
        view_->setUseHandCursor(true);
    }
    Component::init();
}

void ProgressBar::setProgress(double ratio) {
    ratio_ = ratio;
    if (stick_) {
        if (direction_ == HORIZON) stick_->setScaleX(ratio);
        else stick_->setScaleY(ratio);
    }
    curVal_ = minVal_ + (maxVal_ - minVal_) * ratio;
    ProgressEvent e(ProgressEvent::PROGRESSING, ratio);
    dispatchEvent(e);
}

void ProgressBar::setCurVal(double value) {
    // An empty range would divide by zero; treat it as no progress.
    const double span = maxVal_ - minVal_;
    // In a range of 10 to 60, the value 30 gives 20 / 50 = 0.4, and setProgress() turns that back
    // into 10 + 50 * 0.4 = 30.
    setProgress(span == 0 ? 0 : std::fabs((value - minVal_) / span));
}

} // namespace velmora
