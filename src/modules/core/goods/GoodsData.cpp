/*
 * Loads the goods catalogue and, in the same pass, gives the player's store a copy of each entry,
 * so both lists grow together in document order.
 */
#include "modules/core/goods/GoodsData.hpp"

#include "modules/core/player/PlayerData.hpp"
#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

void GoodsData::saveInGoodsStore(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("item")) {
        auto vo = std::make_shared<GoodsCFVO>();
        vo->id = C::integer(e, "id");
        vo->title = C::text(e, "title");
        vo->price = C::integer(e, "price");
        vo->time = C::integer(e, "time");
        vo->des = C::text(e, "des");
        vo->effect = C::integer(e, "effect");
        goodsCFStore.push_back(vo);
        // goodsVO() makes a separate object, so changes to the player's copy leave the catalogue
        // entry alone.
        PlayerData::ins().store.push_back(vo->goodsVO());
    }
}

std::shared_ptr<GoodsCFVO> GoodsData::getGoodsCFVOByID(int32_t id) const {
    return CatalogueStore::firstWithId(goodsCFStore, id);
}

} // namespace velmora
