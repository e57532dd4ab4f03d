/*
 * Turns a mouse click on an item's clip into a selection event, and holds the item's record and
 * selected state. init() attaches the listener and an optional background button, which mirrors
 * the selection; destroy() undoes both.
 */
#include "component/tile/TileItem.hpp"

#include "component/event/TileItemEvent.hpp"

namespace velmora {

void TileItem::init() {
    if (!view_) return;
    if (auto bgClip = view_->child<platform::MovieClip>("bg")) bg_ = Component::create<Button>(bgClip);
    view_->setButtonMode(true);
    view_->setUseHandCursor(true);
    view_->on(platform::MouseEvent::CLICK, this, &TileItem::onClipClick);
}

void TileItem::destroy() {
    if (bg_) bg_->destroy();
    bg_.reset();
    if (view_) view_->off(platform::MouseEvent::CLICK, this, &TileItem::onClipClick);
    Component::destroy();
    itemData_.reset();
}

void TileItem::setItemData(const std::any& data) {
    if (!data.has_value()) return;
    setVisible(true);
    itemData_ = data;
}

void TileItem::setSelected(bool v) {
    selected_ = v;
    if (bg_) bg_->setSelected(v);
}

void TileItem::onClipClick(platform::MouseEvent&) {
    // std::any matches exact types, so the pointer is stored as ITileItem* and must be read back
    // as that type.
    TileItemEvent e(TileItemEvent::SELECTED, static_cast<ITileItem*>(this));
    dispatchEvent(e);
}

} // namespace velmora
