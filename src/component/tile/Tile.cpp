/*
 * Builds a fixed set of items from numbered child clips, feeds them records and tracks the current
 * one. init() creates the items and listens to each; setDataProvider() stores records and
 * invalidates, and draw() hands them out by position. A click reaches onItemSelected, which makes
 * the item current and then dispatches the tile's own event.
 */
#include "component/tile/Tile.hpp"

#include "component/event/TileEvent.hpp"
#include "component/event/TileItemEvent.hpp"

namespace velmora {

Tile::Tile(Clip clip, ItemRender itemRender, int count, bool toggle)
    : Component(std::move(clip)), itemRender_(std::move(itemRender)), count_(count), toggle_(toggle) {}

void Tile::init() {
    // Nothing is drawn here: items get records only when dataProvider is written.
    for (int i = 0; i < count_; ++i) {
        auto clip = view_ ? view_->child<platform::MovieClip>("item" + std::to_string(i)) : nullptr;
        // Items are built only here, so a render function set later does not change existing ones.
        auto item = itemRender_ ? itemRender_(clip) : Component::create<TileItem>(clip);
        item->setIndex(i);
        itemList_.push_back(item);
        item->on(TileItemEvent::SELECTED, this, &Tile::onItemSelected);
    }
}

void Tile::draw() {
    for (size_t i = 0; i < itemList_.size(); ++i)
        itemList_[i]->setItemData(i < dataProvider_.size() ? dataProvider_[i] : std::any());
    Component::draw();
}

void Tile::destroy() {
    for (auto it = itemList_.rbegin(); it != itemList_.rend(); ++it) {
        (*it)->off(TileItemEvent::SELECTED, this, &Tile::onItemSelected);
        (*it)->destroy();
    }
    Component::destroy();
    itemList_.clear();
    current_.reset();
}

void Tile::setDataProvider(std::vector<std::any> data) {
    dataProvider_ = std::move(data);
    invalidate();
}

void Tile::setCurrentItem(const std::shared_ptr<TileItem>& item) {
    // Choosing the current item again skips the deselect; without toggle_ the current item is
    // tracked but set unselected.
    if (current_ && current_ != item) current_->setSelected(false);
    current_ = item;
    if (current_) current_->setSelected(toggle_);
}

void Tile::setCurrentIndex(int position) {
    // An index outside the list, -1 included, keeps the current item.
    if (position >= 0 && position < static_cast<int>(itemList_.size()))
        setCurrentItem(itemList_[static_cast<size_t>(position)]);
}

void Tile::onItemSelected(platform::Event& e) {
    for (const auto& item : itemList_) {
        if (item.get() != e.target()) continue;
        auto clicked = item; // keep it while listeners run
        setCurrentItem(clicked);
        TileEvent out(TileEvent::ITEM_CLICK, static_cast<ITileItem*>(clicked.get()));
        // A listener may destroy the tile and empty itemList_, so the loop is left right after
        // this call.
        dispatchEvent(out);
        return;
    }
}

} // namespace velmora
