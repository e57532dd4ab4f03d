/*
 * Wires the start menu and leads from it to the profiles, the medals or the credits. Each showing
 * fades the view in and replays the menu's bounce. A menu click plays its sound, then starts a 300
 * ms fade whose callback hides this screen before showing the next one. The badge skips the index
 * lookup but ends in the same callback as the credits item.
 */
#include "modules/start/Start.hpp"

#include "component/event/ButtonEvent.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "modules/Fade.hpp"
#include "modules/credits/Credits.hpp"
#include "modules/medal/view/Medals.hpp"
#include "modules/profile/Profile.hpp"
#include "modules/topBar/TopBar.hpp"

namespace velmora {

Start::Start() : Dialog("Start"), Singleton("Start has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::UI);
}

void Start::initUI() {
    Dialog::initUI();
    if (!view_) return;
    menu = Component::create<Menu>(view_->child<platform::MovieClip>("menu"), 3, false);
    menu->on(TabEvent::ITEM_CLICK, this, &Start::onMenuClick);
    menu->on(TabEvent::ITEM_OVER, this, &Start::onMenuOver);
    logoBtn = Component::create<Button>(view_->child<platform::MovieClip>("logoBtn"));
    logoBtn->on(ButtonEvent::CLICK, this, &Start::onLogo);
    logoBtn->on(ButtonEvent::OVER, this, &Start::onLogoOver);
    // Built once, so the menu music starts once; coming back here doesn't restart it.
    TopBar::ins().playBG(Music::BG0);
}

void Start::showExec(const Args&) {
    Fade::in(view_, 300);
    // The menu is null when initUI found no view, hence the test.
    if (menu) menu->bounce();
}

void Start::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

void Start::onMenuOver(TabEvent&) { TopBar::ins().playEff(Music::BUTTON_OVER); }

void Start::onMenuClick(TabEvent& e) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    // A payload that isn't an int gives null here: the click is heard, but the screen stays. An
    // index without a case ends the same way.
    const int* index = std::any_cast<int>(&e.data);
    if (!index) return;
    switch (*index) {
    case PLAY:
        Fade::out(view_, 300, platform::callback(this, &Start::toProfiles));
        break;
    case MEDALS:
        Fade::out(view_, 300, platform::callback(this, &Start::toMedals));
        break;
    case CREDITS:
        Fade::out(view_, 300, platform::callback(this, &Start::toCredits));
        break;
    default:
        break;
    }
}

void Start::onLogoOver(platform::Event&) { TopBar::ins().playEff(Music::BUTTON_OVER); }

void Start::onLogo(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    Fade::out(view_, 300, platform::callback(this, &Start::toCredits));
}

void Start::toProfiles() {
    // Runs as the fade's callback, so hiding here doesn't cut the fade short.
    hide();
    Profile::ins().show();
}

void Start::toMedals() {
    hide();
    Medals::ins().show();
}

void Start::toCredits() {
    hide();
    Credits::ins().showFrom(Credits::From::Start);
}

} // namespace velmora
