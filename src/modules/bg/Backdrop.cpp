/*
 * Places one still clip in a dialog's view, then shows and hides that clip rather than the view.
 * Until initUI() has built the clip, both do nothing.
 */
#include "modules/bg/Backdrop.hpp"

#include "manager/resManager/ResManager.hpp"

namespace velmora {

Backdrop::Backdrop(const std::string& name, std::string art, std::shared_ptr<platform::DisplayObjectContainer> layer)
    : Dialog(name), art_(std::move(art)) {
    iniParas(platform::MovieClip::PLAIN_CLASS, "", nullptr, std::move(layer));
}

void Backdrop::initUI() {
    Dialog::initUI();
    if (!view_) return;
    bg1_ = std::make_shared<SMovieClip>();
    // Frames are registered under the same key that stop() names next, so this comes first.
    SMovieClip::addFrames(art_, ResManager::ins().getResObjectAs<platform::MovieClip>(art_));
    bg1_->stop(art_, 1);
    view_->addChild(bg1_);
}

// Invisible, the node also leaves the animation ticker.
void Backdrop::showExec(const Args&) {
    if (bg1_) bg1_->setVisible(true);
}

void Backdrop::hideExec(const Args&) {
    if (bg1_) bg1_->setVisible(false);
}

void Backdrop::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

} // namespace velmora
