/*
 * Plays the opening and then runs what the caller passed to the show. showExec keeps the arguments
 * and starts the opening, whose last tick calls onPlayed(); that hides the dialog, and hideExec
 * makes the call. A hide before the opening ends takes the same path, so the caller's function
 * still runs.
 */
#include "modules/curtain/Curtain.hpp"

#include <functional>

#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"

namespace velmora {

Curtain::Curtain() : Dialog("Curtain"), Singleton("Curtain has already existed") {
    iniParas(platform::MovieClip::PLAIN_CLASS, "", nullptr, GameLayers::DLG);
}

void Curtain::initUI() {
    Dialog::initUI();
    if (!view_) return;
    bg1_ = std::make_shared<CurtainOpening>();
    view_->addChild(bg1_);
}

void Curtain::showExec(const Args& args) {
    paras_ = args;
    if (!bg1_) return;
    bg1_->start(platform::callback(this, &Curtain::onPlayed));
}

void Curtain::onPlayed() { hide(); }

void Curtain::hideExec(const Args&) {
    // Drops the opening's own callback too, so a hide in mid-play is not followed by a late
    // onPlayed().
    if (bg1_) bg1_->halt();
    // Emptied before the call, so a callback that shows the curtain again keeps its own.
    Args paras = std::move(paras_);
    // Moving alone does not promise an empty source.
    paras_.clear();
    if (paras.size() == 1) call(paras[0]);
    else if (paras.size() >= 2) call(paras[0], paras[1]);
}

// The pointer form of any_cast gives null on a mismatch, so other types are ignored. The match is
// exact: a bare lambda must be wrapped first.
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
    // The drapes cover the whole screen, not just the stage.
    if (bg1_ && LayerManager::STAGE) bg1_->setCover(LayerManager::STAGE->visibleArea());
}

} // namespace velmora
