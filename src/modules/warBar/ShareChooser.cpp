/*
 * Turns option clicks, keys and wheel steps into one stored share. All three go through choose(),
 * which stores the share only while it may change and then refreshes the options from the share in
 * force. Listening runs between start() and stop(), and the options are optional: without them the
 * keys and the wheel still work.
 */
#include "modules/warBar/ShareChooser.hpp"

#include "global/Music.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/topBar/TopBar.hpp"
#include "platform/display/NativeApplication.hpp"

namespace velmora {

namespace {
// Q, W, E, R: the four shares from the smallest, on the keys under the fingers' rest.
constexpr int SHARE_KEYS[] = {'Q', 'W', 'E', 'R'};
} // namespace

ShareChooser::ShareChooser(std::shared_ptr<platform::MovieClip> clip) {
    if (!clip) return;
    options_ = Component::create<RadioGroup>(std::move(clip), static_cast<int>(OrderShare::PARTS.size()));
    options_->on(RadioGroupEvent::ITEM_CLICK, this, &ShareChooser::onOption);
}

void ShareChooser::start() {
    // Stopping first keeps a repeated start from registering the handlers twice.
    stop();
    platform::NativeApplication::ins().on(platform::KeyboardEvent::KEY_DOWN, this, &ShareChooser::onKey);
    if (LayerManager::STAGE) LayerManager::STAGE->on(platform::MouseEvent::MOUSE_WHEEL, this, &ShareChooser::onWheel);
    listening_ = true;
    refresh();
}

void ShareChooser::stop() {
    if (!listening_) return;
    platform::NativeApplication::ins().off(platform::KeyboardEvent::KEY_DOWN, this, &ShareChooser::onKey);
    if (LayerManager::STAGE) LayerManager::STAGE->off(platform::MouseEvent::MOUSE_WHEEL, this, &ShareChooser::onWheel);
    listening_ = false;
}

bool ShareChooser::changeable() { return !BattleLinks::guideRunning() && !BattleLinks::screenOverBattle(); }

void ShareChooser::refresh() {
    if (!options_) return;
    // Shows the share in force, which during the guide can differ from the stored chosenShare.
    const int current = OrderShare::indexOf(ScenarioData::ins().orderShare());
    const bool open = !BattleLinks::guideRunning();
    for (const auto& option : options_->radioList())
        if (option->disable() != (!open && option->id() != current)) option->setDisable(!open && option->id() != current);
    // Written only on a difference, so a refresh with nothing new leaves the group alone.
    if (options_->currentIndex() != current) options_->setCurrentIndex(current);
}

void ShareChooser::choose(OrderShare::Part part) {
    // A refused choice still refreshes, so an option just clicked gives way to the share in force.
    if (!changeable()) return refresh();
    ScenarioData::ins().chosenShare = part;
    refresh();
}

void ShareChooser::onOption(RadioGroupEvent& e) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    const auto* index = std::any_cast<int>(&e.data);
    if (auto part = index ? OrderShare::atIndex(*index) : std::nullopt) choose(*part);
    else refresh();
}

void ShareChooser::onKey(platform::KeyboardEvent& e) {
    if (e.ctrlKey || e.altKey) return; // Ctrl+A and the like belong to others
    // The key's position is the share's index: 'E' is at 2 and picks the third share. The result
    // is dereferenced unchecked, so there must be no more keys than shares.
    for (int k = 0; k < static_cast<int>(std::size(SHARE_KEYS)); ++k)
        if (e.keyCode == SHARE_KEYS[k]) return choose(*OrderShare::atIndex(k));
}

void ShareChooser::onWheel(platform::MouseEvent& e) {
    // Without the zero test, a delta of 0 would count as a step down.
    if (e.delta == 0 || !changeable()) return;
    const OrderShare::Part now = ScenarioData::ins().chosenShare;
    choose(e.delta > 0 ? OrderShare::larger(now) : OrderShare::smaller(now));
}

} // namespace velmora
