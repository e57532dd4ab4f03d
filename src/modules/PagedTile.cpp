/*
 * Cuts a list into pages and refills the same items with the slice the stepper points at.
 * setDataProvider() bounds the stepper before the base tile takes the list; a page change only
 * invalidates, and draw() writes the slice. init() creates the stepper, so it must run before
 * setDataProvider().
 */
#include "modules/PagedTile.hpp"

#include "component/event/ButtonEvent.hpp"
#include "global/Music.hpp"
#include "modules/topBar/TopBar.hpp"

namespace velmora {

// The item count is also the page size, and must not be 0 because the page count divides by it.
PagedTile::PagedTile(Clip clip, ItemRender itemRender, int count, bool toggle)
    : Tile(std::move(clip), std::move(itemRender), count, toggle), perPage_(count) {}

void PagedTile::init() {
    Tile::init();
    stepper = Component::create<NumericStepper>(view_ ? view_->child<platform::MovieClip>("stepper") : nullptr, 1);
    stepper->on(NumericStepperEvent::NUMBER_CHANGED, this, &PagedTile::onPageChanged);
    for (const auto& button : {stepper->forward, stepper->backward}) {
        button->on(ButtonEvent::CLICK, this, &PagedTile::onStepperClick);
        button->on(ButtonEvent::OVER, this, &PagedTile::onStepperOver);
    }
}

// Rounds up: 7 entries at 3 a page give (7 + 2) / 3 = 3 pages, and an empty list gives 0.
int PagedTile::pages() const {
    const int n = static_cast<int>(dataProvider().size());
    return (n + perPage_ - 1) / perPage_;
}

void PagedTile::setDataProvider(std::vector<std::any> data) {
    const int n = static_cast<int>(data.size());
    // Worked out from the new list, as pages() still sees the old one here.
    const int count = (n + perPage_ - 1) / perPage_;
    // The stepper refuses a bound below its value: a list too short for the page shown moves
    // back to its last page first.
    if (stepper->curVal() > count && count >= stepper->minVal()) stepper->setCurVal(count);
    stepper->setMaxVal(count);
    stepper->setVisible(!hidesStepper(count));
    Tile::setDataProvider(std::move(data)); // redraws
}

void PagedTile::draw() {
    const auto& items = itemList();
    const auto& data = dataProvider();
    const int first = perPage_ * (stepper ? stepper->curVal() - 1 : 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const int index = first + static_cast<int>(i);
        items[i]->setIndex(index);
        // Items past the end get an empty value, which clears what the previous page left: with 7
        // entries at 3 a page, page 3 starts at 6 and its last two items are emptied.
        items[i]->setItemData(index >= 0 && index < static_cast<int>(data.size()) ? data[static_cast<size_t>(index)]
                                                                                 : std::any());
    }
    Component::draw();
}

void PagedTile::onPageChanged(NumericStepperEvent&) { invalidate(); }
void PagedTile::onStepperClick(platform::Event&) { TopBar::ins().playEff(Music::BUTTON_CLICK); }
void PagedTile::onStepperOver(platform::Event&) { TopBar::ins().playEff(Music::BUTTON_OVER); }

} // namespace velmora
