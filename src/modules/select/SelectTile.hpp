#pragma once
#include <memory>

#include "component/Button.hpp"
#include "modules/PagedTile.hpp"

namespace velmora {

// The level select's twelve level items, paged by the stepper (27 levels: pages 1 to 3).
class SelectTile : public PagedTile {
public:
    static constexpr int ITEMS = 12;

    SelectTile(Clip clip, ItemRender itemRender, int count = ITEMS, bool toggle = false)
        : PagedTile(std::move(clip), std::move(itemRender), count, toggle) {}

    std::shared_ptr<Button> back; // nothing sets it

protected:
    bool hidesStepper(int pages) const override { return pages == 1; }
};

} // namespace velmora
