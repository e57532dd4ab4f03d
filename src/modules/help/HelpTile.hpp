#pragma once
#include "modules/PagedTile.hpp"

namespace velmora {

// The help pictures, six to a page, paged like the level select.
class HelpTile : public PagedTile {
public:
    static constexpr int ITEMS = 6;

    HelpTile(Clip clip, ItemRender itemRender, int count = ITEMS, bool toggle = false)
        : PagedTile(std::move(clip), std::move(itemRender), count, toggle) {}

protected:
    bool hidesStepper(int pages) const override { return pages <= 1; }
};

} // namespace velmora
