#include "modules/start/Start.hpp"

#include <exception>

#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "modules/Fade.hpp"
#include "modules/credits/Credits.hpp"
#include "modules/profile/Profile.hpp"
#include "modules/topBar/TopBar.hpp"
#include "platform/services/Ads.hpp"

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
    logoBtn = Component::create<Button>(view_->child<platform::MovieClip>("logoBtn")); // looks only
    // Built once, so the menu music starts once; coming back here doesn't restart it.
    TopBar::ins().playBG(Music::BG0);
}

void Start::showExec(const Args&) {
    Fade::in(view_, 300);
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
    const int* index = std::any_cast<int>(&e.data);
    if (!index) return;
    switch (*index) {
    case 0:
        Fade::out(view_, 300, platform::callback(this, &Start::toProfiles));
        break;
    case 2:
        try {
            platform::Ads::ins().moreGames();
        } catch (const std::exception&) {
            // the offer is the package's own business; a failure changes nothing here
        }
        break;
    default: // the second item only clicks
        break;
    }
}

void Start::toProfiles() {
    hide();
    Profile::ins().show();
}

void Start::showCredits() {
    hide();
    Credits::ins().show();
}

} // namespace velmora
