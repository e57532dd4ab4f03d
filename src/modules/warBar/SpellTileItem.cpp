/*
 * Shows one spell record and turns clicks into selection events while casts are left. The record's
 * count reaches the tile through setItemData, which passes it to setCounts for the text and the
 * sign. That same number then decides whether onClick lets a click through.
 */
#include "modules/warBar/SpellTileItem.hpp"

#include "component/event/TileItemEvent.hpp"
#include "modules/core/spell/data/SpellVO.hpp"
#include "platform/display/TextField.hpp"
#include "platform/geom/Point.hpp"
#include "tools/tip/GenericTip.hpp"

namespace velmora {

void SpellTileItem::init() {
    // The base set-up, with a click handler of its own: a tile without casts swallows clicks.
    if (!view_) return;
    if (auto bgClip = view_->child<platform::MovieClip>("bg")) face_ = Component::create<Button>(bgClip);
    view_->setButtonMode(true);
    view_->setUseHandCursor(true);
    view_->on(platform::MouseEvent::CLICK, this, &SpellTileItem::onClick);
    cd = view_->child<platform::MovieClip>("cd");
    if (cd) cd->gotoAndStop(CD_READY);
    view_->on(platform::MouseEvent::MOUSE_MOVE, this, &SpellTileItem::onMouseMove);
    view_->on(platform::MouseEvent::ROLL_OUT, this, &SpellTileItem::onRollOut);
}

void SpellTileItem::setItemData(const std::any& data) {
    const auto* spell = std::any_cast<std::shared_ptr<SpellVO>>(&data);
    // Data that isn't a spell record, or is a null one, leaves the tile showing what it had.
    if (!spell || !*spell) return;
    TileItem::setItemData(data);
    setCounts((*spell)->counts);
}

void SpellTileItem::setSelected(bool v) {
    TileItem::setSelected(v);
    // The face is this class's own button, created in init, so the selected look has to be passed
    // on to it here.
    if (face_) face_->setSelected(v);
}

// Changes only the tile, not the record; a caller that spends a cast must lower the record's count
// too, or the next setItemData brings the old number back.
void SpellTileItem::setCounts(int value) {
    _counts = value;
    if (auto field = view_ ? view_->child<platform::TextField>("counts") : nullptr) field->setText(std::to_string(value));
    if (cd) cd->gotoAndStop(value > 0 ? CD_READY : CD_EMPTY);
}

void SpellTileItem::onClick(platform::MouseEvent&) {
    if (_counts == 0) return;
    TileItemEvent e(TileItemEvent::SELECTED, static_cast<ITileItem*>(this));
    dispatchEvent(e);
}

void SpellTileItem::onMouseMove(platform::MouseEvent& e) {
    const auto* spell = std::any_cast<std::shared_ptr<SpellVO>>(&itemData());
    if (!spell || !*spell) return;
    GenericTip::ins().show({(*spell)->des, platform::Point{e.stageX, e.stageY}});
}

void SpellTileItem::onRollOut(platform::MouseEvent&) { GenericTip::ins().hide(); }

} // namespace velmora
