#include "modules/curtain/Curtain.hpp"

#include <climits>
#include <functional>

#include "global/GameLayers.hpp"
#include "manager/resManager/ResManager.hpp"

namespace velmora {

Curtain::Curtain() : Dialog("Curtain"), Singleton("Curtain has already existed") {
    iniParas(platform::MovieClip::PLAIN_CLASS, "", nullptr, GameLayers::DLG);
}

void Curtain::initUI() {
    Dialog::initUI();
    if (!view_) return;
    bg1_ = std::make_shared<SMovieClip>();
    bg1_->prefix = PREFIX;
    view_->addChild(bg1_);
}

void Curtain::showExec(const Args& args) {
    paras_ = args;
    if (!bg1_) return;
    bg1_->setVisible(true);
    SMovieClip::addFrames(PREFIX, ResManager::ins().getResObjectAs<platform::MovieClip>(PREFIX));
    bg1_->play(PREFIX, 1, INT_MAX, 1, {}, platform::callback(this, &Curtain::onPlayed));
}

void Curtain::onPlayed() { hide(); }

void Curtain::hideExec(const Args&) {
    if (bg1_) bg1_->setVisible(false);
    // Emptied before the call, so a callback that shows the curtain again keeps its own.
    Args paras = std::move(paras_);
    paras_.clear();
    if (paras.size() == 1) call(paras[0]);
    else if (paras.size() >= 2) call(paras[0], paras[1]);
}

void Curtain::call(const std::any& fn) {
    if (const auto* f = std::any_cast<std::function<void()>>(&fn); f && *f) (*f)();
    else if (const auto* c = std::any_cast<platform::Callback<void()>>(&fn)) (*c)();
}

void Curtain::call(const std::any& fn, const std::any& arg) {
    if (const auto* f = std::any_cast<std::function<void(const std::any&)>>(&fn); f && *f) (*f)(arg);
    else if (const auto* c = std::any_cast<platform::Callback<void(const std::any&)>>(&fn)) (*c)(arg);
}

void Curtain::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

} // namespace velmora
