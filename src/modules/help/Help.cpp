/*
 * Shows the help pages over the battle and holds it for as long as they are up. The tile is filled
 * once from HelpData when the view is built. Back starts a fade that ends in leave(), and the hide
 * that follows releases the battle through hideExec.
 */
#include "modules/help/Help.hpp"

#include "component/event/ButtonEvent.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "modules/BattleHold.hpp"
#include "modules/Fade.hpp"
#include "modules/help/HelpItem.hpp"
#include "modules/help/data/HelpData.hpp"
#include "modules/topBar/TopBar.hpp"
#include "tools/tip/GenericTip.hpp"

namespace velmora {

Help::Help() : Dialog("Help"), Singleton("Help has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::TIP);
}

void Help::initUI() {
    Dialog::initUI();
    if (!view_) return;
    if (bg_) bg_->setMouseEnabled(true); // clicks don't reach the battle behind
    helpTile = Component::create<HelpTile>(view_->child<platform::MovieClip>("helpTile"), Tile::renderOf<HelpItem>());
    const auto& entries = HelpData::ins().helpStore;
    // The list is copied here, so entries added to helpStore later do not reach the tile by
    // themselves.
    helpTile->setDataProvider(std::vector<std::any>(entries.begin(), entries.end()));
    back = Component::create<Button>(view_->child<platform::MovieClip>("back"));
    back->on(ButtonEvent::CLICK, this, &Help::onBack);
    back->on(ButtonEvent::OVER, this, &Help::onBackOver);
}

void Help::showExec(const Args&) {
    // Held before the fade starts, so the battle already stands still while the pages appear.
    BattleHold::hold(BattleHold::By::Help);
    Fade::in(view_, 300, 500);
}

void Help::hideExec(const Args&) {
    // Tied to the hide and not to the click on back, so the hold lasts through the fade-out.
    BattleHold::release(BattleHold::By::Help);
    // A tip opened over a picture would otherwise float on after the pages are gone.
    if (GenericTip::exists()) GenericTip::ins().hide();
}

void Help::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

void Help::onBack(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    Fade::out(view_, 300, platform::callback(this, &Help::leave));
}

void Help::onBackOver(platform::Event&) { TopBar::ins().playEff(Music::BUTTON_OVER); }

void Help::leave() { hide(); }

} // namespace velmora
