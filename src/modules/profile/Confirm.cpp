#include "modules/profile/Confirm.hpp"

#include "component/event/ButtonEvent.hpp"
#include "global/Music.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/profile/Profile.hpp"
#include "modules/replay/SavedBattle.hpp"
#include "modules/topBar/TopBar.hpp"

namespace velmora {

void Confirm::init() {
    Component::init();
    yes = Component::create<Button>(view_ ? view_->child<platform::MovieClip>("yes") : nullptr);
    no = Component::create<Button>(view_ ? view_->child<platform::MovieClip>("no") : nullptr);
    yes->on(ButtonEvent::CLICK, this, &Confirm::onYes);
    no->on(ButtonEvent::CLICK, this, &Confirm::onNo);
}

void Confirm::onYes(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    // Everything of the slot goes, its medals and experience too: a new game starts afresh. A
    // battle kept for the slot goes with it: it would otherwise be offered on the emptied slot.
    ProfileData::ins().delSlot(index);
    SavedBattle::remove(index);
    Profile::ins().refreshSlots();
    setVisible(false);
    if (cover) cover->setVisible(true);
    if (delBtn) delBtn->setVisible(false);
}

void Confirm::onNo(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    setVisible(false);
}

} // namespace velmora
