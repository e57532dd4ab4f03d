#pragma once
#include <any>
#include <functional>
#include <vector>

#include "component/tile/TileItem.hpp"

namespace velmora {

// A fixed set of item views `item0`..`item<n-1>` showing a list of records. Writing
// dataProvider refills the items; a click on an item makes it current and dispatches
// TileEvent "item_click" with the item (an ITileItem*).
class Tile : public Component {
public:
    // Makes an item of the tile's item class from its clip (already init()ed).
    using ItemRender = std::function<std::shared_ptr<TileItem>(Clip)>;

    template <class T>
    static ItemRender renderOf() {
        return [](Clip clip) -> std::shared_ptr<TileItem> { return Component::create<T>(std::move(clip)); };
    }

    Tile(Clip clip, ItemRender itemRender, int count, bool toggle = false);

    void init() override;
    void draw() override;
    void destroy() override;

    const std::vector<std::any>& dataProvider() const { return dataProvider_; }
    void setDataProvider(std::vector<std::any> data);
    const std::shared_ptr<TileItem>& currentItem() const { return current_; }
    // Virtual so that a tile with its own choosing rule (the spell tiles flip their choice)
    // applies it to clicks too.
    virtual void setCurrentItem(const std::shared_ptr<TileItem>& item);
    int currentIndex() const { return current_ ? current_->index() : -1; }
    void setCurrentIndex(int position);
    const std::vector<std::shared_ptr<TileItem>>& itemList() const { return itemList_; }
    const ItemRender& itemRender() const { return itemRender_; }
    void setItemRender(ItemRender r) { itemRender_ = std::move(r); }

private:
    void onItemSelected(platform::Event& e);

    ItemRender itemRender_;
    int count_;
    bool toggle_;
    std::vector<std::any> dataProvider_;
    std::vector<std::shared_ptr<TileItem>> itemList_;
    std::shared_ptr<TileItem> current_;
};

} // namespace velmora
