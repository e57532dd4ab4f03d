#include "modules/gameBG/GameBG.hpp"

#include "global/GameLayers.hpp"
#include "manager/resManager/ResManager.hpp"

namespace velmora {

GameBG::GameBG() : Dialog("GameBG"), Singleton("GameBG has already existed") {
    iniParas(platform::MovieClip::PLAIN_CLASS, "", nullptr, GameLayers::GAME_BG);
}

void GameBG::initUI() {
    Dialog::initUI();
    if (!view_) return;
    bg1_ = std::make_shared<SMovieClip>();
    SMovieClip::addFrames(ART, ResManager::ins().getResObjectAs<platform::MovieClip>(ART));
    bg1_->stop(ART, 1);
    view_->addChild(bg1_);
}

// Invisible, the node also leaves the animation ticker.
void GameBG::showExec(const Args&) {
    if (bg1_) bg1_->setVisible(true);
}

void GameBG::hideExec(const Args&) {
    if (bg1_) bg1_->setVisible(false);
}

void GameBG::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

} // namespace velmora
