#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/tile/TileItem.hpp"

namespace velmora {

// One spell tile of the war bar: its casts left (`counts`), the `cd` sign (frame 10 while
// casts are left, frame 1 when none), an optional `bg` face whose selected look shows the
// chosen tile, and the spell's description as a tip under the pointer. Its data is a spell
// catalogue record (std::shared_ptr<SpellVO>), whose `counts` it shows.
class SpellTileItem : public TileItem {
public:
    static constexpr int CD_READY = 10;
    static constexpr int CD_EMPTY = 1;

    using TileItem::TileItem;

    void init() override;
    void setItemData(const std::any& data) override;
    void setSelected(bool v) override;

    int counts() const { return _counts; }
    void setCounts(int value);

    std::shared_ptr<platform::MovieClip> cd;

private:
    void onClick(platform::MouseEvent& e);
    void onMouseMove(platform::MouseEvent& e);
    void onRollOut(platform::MouseEvent& e);

    int _counts = 0;
    std::shared_ptr<Button> face_;
};

} // namespace velmora
