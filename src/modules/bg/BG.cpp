#include "modules/bg/BG.hpp"

#include "global/GameLayers.hpp"
#include "manager/resManager/ResManager.hpp"

namespace velmora {

BG::BG() : Dialog("BG"), Singleton("BG has already existed") {
    iniParas(platform::MovieClip::PLAIN_CLASS, "", nullptr, GameLayers::BG);
}

void BG::initUI() {
    Dialog::initUI();
    if (!view_) return;
    bg1_ = std::make_shared<SMovieClip>();
    SMovieClip::addFrames(ART, ResManager::ins().getResObjectAs<platform::MovieClip>(ART));
    bg1_->stop(ART, 1);
    view_->addChild(bg1_);
}

// Invisible, the node also leaves the animation ticker.
void BG::showExec(const Args&) {
    if (bg1_) bg1_->setVisible(true);
}

void BG::hideExec(const Args&) {
    if (bg1_) bg1_->setVisible(false);
}

void BG::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

} // namespace velmora
