#pragma once
#include <memory>

#include "component/tile/TileItem.hpp"

namespace velmora {

// One help picture ("velmora.modules.help.res.Image" + the entry's id) at 150 by 150, centred
// on the item; the entry's `des` floats beside the pointer while it is over the item. Its data
// is a help entry (std::shared_ptr<HelpVO>).
class HelpItem : public TileItem {
public:
    static constexpr const char* IMAGE_PREFIX = "velmora.modules.help.res.Image";
    static constexpr double SIZE = 150;

    using TileItem::TileItem;

    void init() override;
    void setItemData(const std::any& data) override;

    std::shared_ptr<platform::DisplayObject> image;

private:
    void onMouseMove(platform::MouseEvent& e);
    void onRollOut(platform::MouseEvent& e);
};

} // namespace velmora
