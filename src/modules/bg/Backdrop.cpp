#include "modules/bg/Backdrop.hpp"

#include <algorithm>

#include "manager/layerManager/LayerManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "platform/display/Stage.hpp"

namespace velmora {

Backdrop::Backdrop(const std::string& name, std::string art, std::shared_ptr<platform::DisplayObjectContainer> layer)
    : Dialog(name), art_(std::move(art)) {
    iniParas(platform::MovieClip::PLAIN_CLASS, "", nullptr, std::move(layer));
}

void Backdrop::initUI() {
    Dialog::initUI();
    if (!view_) return;
    bg1_ = std::make_shared<SMovieClip>();
    SMovieClip::addLibraryFrames(art_);
    bg1_->stop(art_, 1);
    // Scaled up to cover a screen of another shape, it is drawn at that scale.
    bg1_->canvas()->setDrawnAtShownScale(true);
    view_->addChild(bg1_);
}

// Invisible, the node also leaves the animation ticker.
void Backdrop::showExec(const Args&) {
    if (bg1_) bg1_->setVisible(true);
}

void Backdrop::hideExec(const Args&) {
    if (bg1_) bg1_->setVisible(false);
}

// On a screen of another shape than the stage's the picture is scaled up, in proportion, until
// it covers the whole screen, centred on the stage: the field (or the valley) goes on to the
// screen's edges instead of stopping at bars.
void Backdrop::resizeStage(platform::Event*) {
    if (!view_) return;
    const auto& stage = LayerManager::STAGE;
    const double w = stage ? stage->stageWidth() : 800, h = stage ? stage->stageHeight() : 600;
    const platform::Rectangle screen = stage ? stage->visibleArea() : platform::Rectangle{0, 0, w, h};
    // A unit past each edge, so that the picture's own soft edge never shows at the screen's.
    const bool stageOnly = screen == platform::Rectangle{0, 0, w, h};
    const double margin = stageOnly ? 0 : 2;
    const double cover = std::max((screen.width + margin) / w, (screen.height + margin) / h);
    view_->setScaleX(cover);
    view_->setScaleY(cover);
    view_->setX((w - w * cover) / 2);
    view_->setY((h - h * cover) / 2);
}

} // namespace velmora
