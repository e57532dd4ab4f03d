#include "tools/bubble/Bubble.hpp"

#include <algorithm>
#include <cmath>

#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "modules/core/dialog/DialogData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "platform/tween/Easing.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/Tweener.hpp"

namespace velmora {

Bubble::Bubble() : view_(ResManager::ins().getResObjectAs<platform::MovieClip>(CLIP)) {
    if (!view_) return;
    view_->setMouseEnabled(false);
    view_->setMouseChildren(false);
    contentField_ = view_->child<platform::TextField>("contentField");
    bg_ = view_->getChildByName("bg");
}

namespace {
// The largest scale the pop-up reaches: its elastic ease overshoots 1 on the way in.
double peakScale() {
    static const double peak = [] {
        double most = 1;
        for (int i = 0; i <= 1000; ++i) most = std::max(most, std::abs(platform::Easing::elasticOut(i / 1000.0)));
        return most;
    }();
    return peak;
}
} // namespace

void Bubble::show() {
    pickLine();
    popUp();
}

void Bubble::pickLine() {
    hide();
    if (!view_) return;
    if (contentField_) contentField_->setHtmlText(DialogData::ins().randomDialog());
    layout();
}

void Bubble::popUp() {
    if (!view_) return;
    LayerManager::popUp(view_, GameLayers::TIP);
    view_->setScaleX(0);
    view_->setScaleY(0);
    platform::TimelineVars vars;
    vars.setOnUpdate(platform::callback(this, &Bubble::step)).setOnComplete(platform::callback(this, &Bubble::hide));
    timeline_ = platform::Tweener::ins().timeline(vars);
    timeline_->append(platform::Tween::create(
        view_, 1000, platform::TweenVars().setScale(1).setEase(platform::Easing::elasticOut)));
    timeline_->appendWait(3000);
    timeline_->append(platform::Tween::create(
        view_, 1000, platform::TweenVars().setScale(0).setEase(platform::Easing::elasticOut)));
}

platform::Rectangle Bubble::footprintAt(double x, double y) const {
    if (!view_) return {};
    const platform::Rectangle own = view_->getBounds(view_.get()); // unscaled, around the anchor
    const double k = peakScale();
    return {x + own.x * k, y + own.y * k, own.width * k, own.height * k};
}

void Bubble::step() {
    // Pause, help and result are read in full: a bubble shown when one comes up goes at once,
    // in the same frame, before anything is drawn.
    if (BattleLinks::screenOverBattle()) {
        hide();
        return;
    }
    layout();
}

void Bubble::hide() {
    // A pop-up still running would hide the next one at its own end.
    if (timeline_) {
        timeline_->kill();
        timeline_.reset();
    }
    if (!view_) return;
    if (contentField_) contentField_->setHtmlText("");
    LayerManager::remove(view_.get());
}

void Bubble::move(double x, double y) {
    if (!view_) return;
    view_->setX(x);
    view_->setY(y);
}

bool Bubble::shown() const { return view_ && view_->parent() != nullptr; }

void Bubble::layout() {
    if (!contentField_ || !bg_) return;
    // This runs on every step of the pop-up: a text box resized for nothing would be laid out
    // again each time, so only real changes are made.
    const double width = bg_->width() - 10;
    if (contentField_->boxWidth() != width) contentField_->setBoxSize(width, contentField_->boxHeight());
    const double height = contentField_->textHeight() + 12;
    if (contentField_->boxHeight() != height) contentField_->setBoxSize(width, height);
    if (bg_->height() != height) bg_->setHeight(height);
    bg_->setX(0);
    bg_->setY(0);
    contentField_->setX(-contentField_->boxWidth() / 2);
    contentField_->setY(-bg_->height());
}

} // namespace velmora
