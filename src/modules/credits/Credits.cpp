/*
 * Shows the credits panel and finds the way back out of it. showFrom() stores the origin and then
 * shows; showExec notes whether a battle is on screen and holds it if so. The back button only
 * starts a fade, whose callback, toWhereFrom(), hides the panel and picks the next screen from
 * those two stored values.
 */
#include "modules/credits/Credits.hpp"

#include "component/event/ButtonEvent.hpp"
#include "component/event/TabEvent.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "modules/BattleHold.hpp"
#include "modules/BattleLink.hpp"
#include "modules/Crest.hpp"
#include "modules/Fade.hpp"
#include "modules/select/Select.hpp"
#include "modules/start/Start.hpp"
#include "modules/topBar/TopBar.hpp"

namespace velmora {

Credits::Credits() : Dialog("Credits"), Singleton("Credits has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::UI);
}

void Credits::initUI() {
    Dialog::initUI();
    if (!view_) return;
    creditsTab = Component::create<TabBar>(view_->child<platform::MovieClip>("creditsTab"), 3, false);
    creditsTab->on(TabEvent::ITEM_OVER, this, &Credits::onOver); // its clicks do nothing
    logoBtn = view_->child<platform::MovieClip>("logoBtn");
    Crest::showStill(logoBtn);
    back = Component::create<Button>(view_->child<platform::MovieClip>("back"));
    back->on(ButtonEvent::CLICK, this, &Credits::onBack);
    back->on(ButtonEvent::OVER, this, &Credits::onOver);
}

void Credits::showExec(const Args&) {
    // Sampled once at show time and kept, because toWhereFrom() still needs the answer after the
    // panel is hidden.
    overBattle_ = BattleLink::battleShown();
    if (overBattle_) BattleHold::hold(BattleHold::By::Credits);
    Fade::in(view_, 300);
}

void Credits::hideExec(const Args&) { BattleHold::release(BattleHold::By::Credits); }

void Credits::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

void Credits::onOver(platform::Event&) { TopBar::ins().playEff(Music::BUTTON_OVER); }
void Credits::showFrom(From from) {
    // Set before show(); a plain show() would keep the origin of the previous call, or Start at
    // first.
    from_ = from;
    show();
}

void Credits::onBack(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    Fade::out(view_, 300, platform::callback(this, &Credits::toWhereFrom));
}

void Credits::toWhereFrom() {
    hide();
    hide();
    // Tested before the origin: with From::Select over a battle, neither Select nor Start is
    // shown.
    if (overBattle_) return; // the battle it was shown over goes on
    if (from_ == From::Select) Select::ins().show();
    else Start::ins().show();
}

} // namespace velmora
