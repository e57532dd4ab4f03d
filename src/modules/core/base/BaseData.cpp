/*
 * Loads base types from XML and finds them by id; placements look their type up while a level is
 * parsed, so the catalogue section has to be loaded first.
 */
#include "modules/core/base/BaseData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

void BaseData::saveInBaseCF0Store(const pugi::xml_node& section) {
    CatalogueStore::appendEach(baseCF0Store, section, "base", [](BaseCF0VO& vo, const pugi::xml_node& e) {
        using C = AttributeConversion;
        vo.id = C::integer(e, "id");
        vo.name = C::text(e, "name");
        vo.hp = C::integer(e, "hp");
        vo.maxNum = C::integer(e, "maxNum");
        vo.interval = C::integer(e, "interval");
        vo.des = C::text(e, "des");
    });
}

std::shared_ptr<BaseCF0VO> BaseData::getBaseCF0VO(int32_t id) const {
    // A duplicate id appended later never replaces the earlier entry in this lookup.
    return CatalogueStore::firstWithId(baseCF0Store, id);
}

} // namespace velmora
