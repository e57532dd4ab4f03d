/*
 * Lets the player pick a profile slot and loads that slot's records before the game moves on. A
 * chosen slot becomes ProfileData's current one; if a battle is kept for it, the offer first asks
 * whether to resume or abandon it. The answer, or the plain choice, starts a fade whose callback
 * calls loadSlot and then opens the level select or the resumed battle. kept_ carries the loaded
 * battle between these steps and, while set, blocks another choice.
 */
#include "modules/profile/Profile.hpp"

#include "component/event/ButtonEvent.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "modules/Fade.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/medal/MedalProgress.hpp"
#include "modules/profile/ProfileItem.hpp"
#include "modules/replay/RecordLink.hpp"
#include "modules/replay/SavedBattle.hpp"
#include "modules/select/Select.hpp"
#include "modules/start/Start.hpp"
#include "modules/topBar/TopBar.hpp"
#include "utils/GrayFilter.hpp"

namespace velmora {

Profile::Profile() : Dialog("Profile"), Singleton("Profile has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::DLG);
}

void Profile::initUI() {
    Dialog::initUI();
    if (!view_) return;
    profileTile = Component::create<ProfileTile>(view_->child<platform::MovieClip>("profileTile"),
                                                 Tile::renderOf<ProfileItem>(), ProfileData::SLOTS, false);
    profileTile->on(TileEvent::ITEM_CLICK, this, &Profile::onSlotChosen);

    options = Component::create<RadioGroup>(view_->child<platform::MovieClip>("options"), 2);
    options->setCurrentIndex(0);
    // The second option cannot be chosen: it is disabled and, when it has a view, grayed. The size
    // test covers a group that holds fewer than two.
    if (options->radioList().size() > 1) {
        const auto& second = options->radioList()[1];
        second->setDisable(true);
        if (second->view()) GrayFilter::set(*second->view());
    }
    options->on(RadioGroupEvent::ITEM_CLICK, this, &Profile::onOptionClick);
    options->on(RadioGroupEvent::ITEM_OVER, this, &Profile::onOver);

    back = Component::create<Button>(view_->child<platform::MovieClip>("back"));
    back->on(ButtonEvent::CLICK, this, &Profile::onBack);
    back->on(ButtonEvent::OVER, this, &Profile::onOver);

    offer = Component::create<ResumeOffer>(view_->child<platform::MovieClip>("offer"));
}

void Profile::showExec(const Args&) {
    // An offer may be left unanswered when the player goes back. It is cleared here, since a kept_
    // still set would make onSlotChosen ignore the next choice.
    if (offer) offer->setVisible(false);
    kept_.reset();
    refreshSlots();
    Fade::in(view_, 300);
}

// Confirm calls this too after deleting a slot, so the summaries and the kept battle marks are
// renewed together.
void Profile::refreshSlots() {
    if (!profileTile) return;
    std::vector<std::any> slots;
    for (const auto& summary : ProfileData::ins().getProfileArr()) slots.emplace_back(summary);
    // The data goes in before the marks are set on the items; an item's position in the tile is
    // its slot number.
    profileTile->setDataProvider(std::move(slots));
    const auto& items = profileTile->itemList();
    for (size_t slot = 0; slot < items.size(); ++slot) {
        auto item = std::dynamic_pointer_cast<ProfileItem>(items[slot]);
        if (item) item->showKeptBattle(SavedBattle::exists(static_cast<int>(slot)));
    }
}

void Profile::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

void Profile::onSlotChosen(TileEvent& e) {
    // Null when the event holds another type; the item pointer inside is tested as well before it
    // is used.
    auto* const* item = std::any_cast<ITileItem*>(&e.data);
    if (!item || !*item) return;
    // One question at a time: a slot chosen under the offer waits for its answer.
    if (kept_) return;
    const int32_t slot = (*item)->index();
    // Set before anything is loaded: loadSlot and onAbandonChosen both work on the slot that order
    // names.
    ProfileData::ins().order = slot;
    kept_ = SavedBattle::load(slot);
    if (kept_ && offer) {
        offer->ask(*kept_, platform::callback(this, &Profile::onResumeChosen),
                   platform::callback(this, &Profile::onAbandonChosen));
        return;
    }
    kept_.reset();
    Fade::out(view_, 300, platform::callback(this, &Profile::toLevelSelect));
}

// kept_ stays set through the fade: toResumedBattle needs it, and until then it keeps further slot
// clicks out.
void Profile::onResumeChosen() { Fade::out(view_, 300, platform::callback(this, &Profile::toResumedBattle)); }

// Abandoning counts as nothing: the kept battle goes, the slot's records stay as they were.
void Profile::onAbandonChosen() {
    SavedBattle::remove(ProfileData::ins().order);
    kept_.reset();
    Fade::out(view_, 300, platform::callback(this, &Profile::toLevelSelect));
}

void Profile::loadSlot() {
    // Missing levels are reset, level 0 is always open. The records now belong to this slot,
    // so a practice launch ends here.
    auto& profiles = ProfileData::ins();
    ScenarioData::ins().updateData(profiles.getProfile(ProfileData::SCENARIOS));
    // Needs order to name the chosen slot already, because it records that slot as the one in
    // play.
    MedalProgress::ins().loadCurrentSlot();
    profiles.practice = false;
}

void Profile::toLevelSelect() {
    loadSlot();
    Select::ins().show();
    hide();
}

void Profile::toResumedBattle() {
    loadSlot();
    // Moved into a local first, so the record lasts through hide and the resume while the dialog
    // is left with no battle pending.
    const auto record = std::move(kept_);
    kept_.reset();
    hide();
    // Without a battle to rebuild (no record wiring), the level select is where the slot leads.
    if (!record || !RecordLink::resume(*record)) Select::ins().show();
}

void Profile::onOptionClick(platform::Event&) { TopBar::ins().playEff(Music::BUTTON_CLICK); }
void Profile::onOver(platform::Event&) { TopBar::ins().playEff(Music::BUTTON_OVER); }

void Profile::onBack(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    // loadSlot is not called on this way out, so the level, medal and player records in memory
    // stay as they are.
    Fade::out(view_, 300, platform::callback(this, &Profile::toStart));
}

void Profile::toStart() {
    hide();
    Start::ins().show();
}

} // namespace velmora
