/*
 * Builds the level choice and routes the player from it to a battle, the profiles or the credits.
 * Each showing gives the tile a freshly sorted copy of the level records and fades the view in. A
 * click on an open level starts the battle and hides the screen at once, while the other two ways
 * fade out first and hide only in the fade's callback. A difficulty tab writes to the battle link
 * as soon as it is clicked, separately from the level click.
 */
#include "modules/select/Select.hpp"

#include <algorithm>

#include "component/event/ButtonEvent.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "modules/BattleLink.hpp"
#include "modules/Fade.hpp"
#include "modules/bg/BG.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/credits/Credits.hpp"
#include "modules/profile/Profile.hpp"
#include "modules/select/SelectItem.hpp"
#include "modules/topBar/TopBar.hpp"

namespace velmora {

Select::Select() : Dialog("Select"), Singleton("Select has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::DLG);
}

void Select::initUI() {
    // The base call comes first, since the rest reads view_. Without a view the controls stay
    // null, which is why showExec tests selectTile.
    Dialog::initUI();
    if (!view_) return;
    selectTile = Component::create<SelectTile>(view_->child<platform::MovieClip>("scenarioTile"),
                                               Tile::renderOf<SelectItem>());
    selectTile->on(TileEvent::ITEM_CLICK, this, &Select::onLevelChosen);
    menu = Component::create<TabBar>(view_->child<platform::MovieClip>("menu"), 3, true);
    menu->setCurrentIndex(0);
    menu->on(TabEvent::ITEM_CLICK, this, &Select::onHardnessChosen);
    menu->on(TabEvent::ITEM_OVER, this, &Select::onOver);
    logoBtn = Component::create<Button>(view_->child<platform::MovieClip>("logoBtn"));
    logoBtn->on(ButtonEvent::CLICK, this, &Select::onLogo);
    logoBtn->on(ButtonEvent::OVER, this, &Select::onOver);
    back = Component::create<Button>(view_->child<platform::MovieClip>("back"));
    back->on(ButtonEvent::CLICK, this, &Select::onBack);
    back->on(ButtonEvent::OVER, this, &Select::onOver);
}

void Select::showExec(const Args&) {
    // The records as they are now; the page and the difficulty stay from the last visit.
    auto levels = ScenarioData::ins().scenarioStore;
    // Sorts the local copy, so the store keeps its own order; records with equal ids stay in store
    // order.
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    if (selectTile) selectTile->setDataProvider(std::vector<std::any>(levels.begin(), levels.end()));
    // A battle starts only from a level select that is fully shown: its levels take clicks
    // once the fade-in has ended.
    Fade::in(view_, 300, 300, {}, /*clicksWhenDone*/ true);
}

void Select::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

void Select::onLevelChosen(TileEvent& e) {
    // The pointer form of any_cast gives null for a payload of another type, so an unexpected
    // event or record ends the handler quietly instead of throwing.
    auto* const* item = std::any_cast<ITileItem*>(&e.data);
    if (!item || !*item) return;
    const auto* level = std::any_cast<std::shared_ptr<ScenarioVO>>(&(*item)->itemData());
    if (!level || !*level || !(*level)->open) return; // a closed level's face takes no click anyway
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    BattleLink::startLevel(*level);
    hide();
}

void Select::onHardnessChosen(TabEvent& e) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    const int* index = std::any_cast<int>(&e.data);
    // Tab 0 sets 2, tab 1 sets 1 and tab 2 sets 0. An index outside the array leaves the hardness
    // as it was.
    if (index && *index >= 0 && *index < 3) BattleLink::setHardness(HARDNESS[*index]);
}

void Select::onOver(platform::Event&) { TopBar::ins().playEff(Music::BUTTON_OVER); }

void Select::onBack(platform::Event&) {
    // The background is asked for before the fade begins; the profiles follow only when its 500 ms
    // are over.
    BG::ins().show();
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    Fade::out(view_, 500, platform::callback(this, &Select::toProfiles));
}

void Select::toProfiles() {
    hide();
    Profile::ins().show();
}

// The badge opens the credits; their back button returns here.
void Select::onLogo(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    Fade::out(view_, 300, platform::callback(this, &Select::toCredits));
}

void Select::toCredits() {
    hide();
    Credits::ins().showFrom(Credits::From::Select);
}

} // namespace velmora
