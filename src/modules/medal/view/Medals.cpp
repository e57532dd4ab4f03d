/*
 * Shows one profile slot's medals and level, and lets tabs switch between slots. Opening the
 * screen and clicking a tab both end in showSlot, which combines two sources: titles and texts
 * come from the loaded catalogue, the open flags and the level from the slot's saved data through
 * peekSlot. Looking at another slot therefore leaves the medals and experience in play alone.
 * Going back fades the view out and hands over to the start screen.
 */
#include "modules/medal/view/Medals.hpp"

#include <string>

#include "component/event/ButtonEvent.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "modules/Fade.hpp"
#include "modules/core/player/PlayerData.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/medal/MedalData.hpp"
#include "modules/medal/MedalProgress.hpp"
#include "modules/start/Start.hpp"
#include "modules/topBar/TopBar.hpp"
#include "platform/display/TextField.hpp"

namespace velmora {

Medals::Medals() : Dialog("Medals"), Singleton("Medals has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::UI);
}

void Medals::initUI() {
    Dialog::initUI();
    // Without a view, slotTab and back stay null and no listener is attached.
    if (!view_) return;
    slotTab = Component::create<TabBar>(view_->child<platform::MovieClip>("slotTab"), ProfileData::SLOTS, true);
    slotTab->on(TabEvent::ITEM_CLICK, this, &Medals::onSlotClick);
    slotTab->on(TabEvent::ITEM_OVER, this, &Medals::onOver);
    back = Component::create<Button>(view_->child<platform::MovieClip>("back"));
    back->on(ButtonEvent::CLICK, this, &Medals::onBack);
    back->on(ButtonEvent::OVER, this, &Medals::onOver);
}

void Medals::showExec(const Args&) {
    // The slot in play; before one is chosen, the first.
    const int32_t inPlay = MedalProgress::ins().slotInPlay();
    showSlot(inPlay >= 0 && inPlay < ProfileData::SLOTS ? inPlay : 0);
    Fade::in(view_, 300);
}

std::string Medals::levelLine(int32_t level, int32_t xp, int32_t battlesWon) {
    const int32_t next = PlayerData::xpFor(level + 1);
    // Just a count of exactly 1 takes the singular: 0 and 2 both read "battles won".
    return "Level " + std::to_string(level) + "   \u00B7   " + std::to_string(xp) + " xp, level " +
           std::to_string(level + 1) + " at " + std::to_string(next) + "   \u00B7   " + std::to_string(battlesWon) +
           (battlesWon == 1 ? " battle won" : " battles won");
}

void Medals::showSlot(int slot) {
    if (slot < 0 || slot >= ProfileData::SLOTS) return;
    // Stored before the view check, so slot() reports the chosen slot even when there is nothing
    // to draw on.
    slot_ = slot;
    if (!view_) return;
    if (slotTab) slotTab->setCurrentIndex(slot);
    const MedalProgress::SlotMedals saved = MedalProgress::peekSlot(slot);
    if (auto field = view_->child<platform::TextField>("level"))
        field->setText(levelLine(saved.level, saved.xp, saved.battlesWon));
    auto tile = view_->child<platform::MovieClip>("medalTile");
    if (!tile) return;
    const auto& catalogue = MedalData::ins().medalStore;
    for (int i = 0; i < ITEMS; ++i) {
        auto item = tile->child<platform::MovieClip>("item" + std::to_string(i));
        if (!item) continue;
        // Item i stands for catalogue position i. With 20 medals loaded, item 20 gets null here
        // and is hidden.
        const auto medal = i < static_cast<int>(catalogue.size()) ? catalogue[static_cast<size_t>(i)] : nullptr;
        item->setVisible(medal != nullptr);
        if (!medal) continue;
        // peekSlot sizes the flags to the same catalogue, so position i means the same medal in
        // both; the bounds test makes an absent flag read as closed.
        const bool open = static_cast<size_t>(i) < saved.open.size() && saved.open[static_cast<size_t>(i)];
        if (auto icon = item->child<platform::MovieClip>("icon")) icon->gotoAndStop(open ? OPEN_FRAME : CLOSED_FRAME);
        if (auto field = item->child<platform::TextField>("title")) field->setText(medal->title);
        if (auto field = item->child<platform::TextField>("des")) field->setText(medal->des);
        // A closed medal is shown faded: its text says what opens it.
        item->setAlpha(open ? 1.0 : 0.6);
    }
}

void Medals::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

void Medals::onSlotClick(TabEvent& e) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    // The pointer form of any_cast gives null when the event carries something other than an int;
    // such a click plays its sound and changes nothing.
    if (const int* index = std::any_cast<int>(&e.data)) showSlot(*index);
}

void Medals::onOver(platform::Event&) { TopBar::ins().playEff(Music::BUTTON_OVER); }

void Medals::onBack(platform::Event&) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    Fade::out(view_, 300, platform::callback(this, &Medals::toStart));
}

void Medals::toStart() {
    hide();
    Start::ins().show();
}

} // namespace velmora
