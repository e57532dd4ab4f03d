#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "modules/core/goods/data/GoodsCFVO.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The goods catalogue, in document order.
class GoodsData : public Singleton<GoodsData> {
public:
    GoodsData() : Singleton("GoodsCF has already existed") {}

    std::vector<std::shared_ptr<GoodsCFVO>> goodsCFStore;

    // Appends one entry per `item` child of the section, and hands a runtime copy of each to
    // the player record's `store` (making the player record if need be).
    void saveInGoodsStore(const pugi::xml_node& section);
    // The first entry with this id, or null.
    std::shared_ptr<GoodsCFVO> getGoodsCFVOByID(int32_t id) const;
};

} // namespace velmora
