#pragma once
#include <memory>

#include "component/tile/TileItem.hpp"
#include "modules/select/Open.hpp"

namespace velmora {

// One level of the level select: its face (`bg`, disabled while the level is closed), its
// number and its stars (the `rate` clip on frames 1 to 4 for 0 to 3 stars). Its data is a
// level record (std::shared_ptr<ScenarioVO>).
class SelectItem : public TileItem {
public:
    using TileItem::TileItem;

    void init() override;
    // Hidden first; shown with a level record, anything else leaves it hidden.
    void setItemData(const std::any& data) override;

    int rate() const { return _rate; }
    void setRate(int frame);
    int num() const { return _num; }
    void setNum(int n);

    std::shared_ptr<platform::MovieClip> lock; // never set
    std::shared_ptr<Open> open;                // never set

private:
    int _rate = 0;
    int _num = 0;
};

} // namespace velmora
