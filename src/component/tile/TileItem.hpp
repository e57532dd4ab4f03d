#pragma once
#include "component/Button.hpp"
#include "component/tile/ITileItem.hpp"

namespace velmora {

// Base of every item view of a tile. A click anywhere on its clip dispatches TileItemEvent
// "selected" with the item itself. Subclasses override setItemData to fill their clip.
class TileItem : public Component, public ITileItem {
public:
    explicit TileItem(Clip clip) : Component(std::move(clip)) {}

    // Set-up without the base drawing.
    void init() override;
    void destroy() override;

    const Clip& view() const override { return Component::view(); }
    void setView(Clip v) override { Component::setView(std::move(v)); }
    int index() const override { return index_; }
    void setIndex(int i) override { index_ = i; }
    const std::any& itemData() const override { return itemData_; }
    // A record shows the item and is kept; an empty value is ignored.
    void setItemData(const std::any& data) override;
    bool selected() const override { return selected_; }
    void setSelected(bool v) override;
    double x() const override { return Component::x(); }
    double y() const override { return Component::y(); }
    void setX(double v) override { Component::setX(v); }
    void setY(double v) override { Component::setY(v); }

    const std::shared_ptr<Button>& bg() const { return bg_; }

protected:
    std::any itemData_;

private:
    void onClipClick(platform::MouseEvent& e);

    int index_ = 0;
    bool selected_ = false;
    std::shared_ptr<Button> bg_;
};

} // namespace velmora
