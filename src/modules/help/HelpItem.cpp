/*
 * Shows one help picture and drives the shared tip from the pointer. setItemData swaps the
 * picture, and the mouse handlers read the same entry back through itemData.
 */
#include "modules/help/HelpItem.hpp"

#include "manager/resManager/ResManager.hpp"
#include "modules/help/data/HelpVO.hpp"
#include "platform/geom/Point.hpp"
#include "tools/tip/GenericTip.hpp"

namespace velmora {

void HelpItem::init() {
    TileItem::init();
    if (!view_) return;
    view_->on(platform::MouseEvent::MOUSE_MOVE, this, &HelpItem::onMouseMove);
    view_->on(platform::MouseEvent::ROLL_OUT, this, &HelpItem::onRollOut);
}

void HelpItem::setItemData(const std::any& data) {
    // Hidden first, so that data without an entry leaves nothing on show.
    setVisible(false);
    const auto* entry = std::any_cast<std::shared_ptr<HelpVO>>(&data);
    if (!entry || !*entry || !view_) return;
    TileItem::setItemData(data);
    // The item can be given data repeatedly; without this, old pictures would pile up under the
    // new one.
    if (image && image->parent()) image->parent()->removeChild(image.get());
    image = ResManager::ins().getResObjectAs<platform::DisplayObject>(IMAGE_PREFIX + std::to_string((*entry)->id));
    if (!image) return;
    view_->addChild(image);
    image->setWidth(SIZE);
    image->setHeight(SIZE);
    // Top-left corner at (-75, -75), whatever the picture's own origin.
    const auto b = image->getBounds(view_.get());
    // For example, with x at 0 and b.x at 10, x becomes -85 and the left edge lands on -75.
    image->setX(image->x() - SIZE / 2 - b.x);
    image->setY(image->y() - SIZE / 2 - b.y);
}

void HelpItem::onMouseMove(platform::MouseEvent& e) {
    const auto* entry = std::any_cast<std::shared_ptr<HelpVO>>(&itemData());
    if (!entry || !*entry) return;
    GenericTip::ins().show({(*entry)->des, platform::Point{e.stageX, e.stageY}});
}

void HelpItem::onRollOut(platform::MouseEvent&) { GenericTip::ins().hide(); }

} // namespace velmora
