#pragma once
#include "component/tile/Tile.hpp"

namespace velmora {

// The war bar's four spell tiles over the spell catalogue (one record per position). Drawing
// grants each position its casts for the current battle: the level's allowance for that
// position plus the level record's `hardness`. Choosing flips: a click on the chosen tile
// unchooses it.
class SpellTile : public Tile {
public:
    static constexpr int ITEMS = 4;

    SpellTile(Clip clip, ItemRender itemRender, int count = ITEMS, bool toggle = true)
        : Tile(std::move(clip), std::move(itemRender), count, toggle) {}

    void draw() override;
    void setCurrentItem(const std::shared_ptr<TileItem>& item) override;

    // Whether a spell is chosen now.
    bool armed() const { return currentItem() && currentItem()->selected(); }
};

} // namespace velmora
