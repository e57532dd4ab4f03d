/*
 * Loads camp types from XML and finds them by id; a placement keeps the result of its own lookup,
 * so types loaded after the level do not reach it.
 */
#include "modules/core/camp/CampData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

void CampData::saveInCampCF0Store(const pugi::xml_node& section) {
    CatalogueStore::appendEach(campCF0Store, section, "camp", [](CampCF0VO& vo, const pugi::xml_node& e) {
        using C = AttributeConversion;
        vo.id = C::integer(e, "id");
        vo.name = C::text(e, "name");
        vo.hp = C::integer(e, "hp");
        vo.interval = C::integer(e, "interval");
        vo.des = C::text(e, "des");
    });
}

std::shared_ptr<CampCF0VO> CampData::getCampCF0VO(int32_t id) const {
    // The search runs in load order, so the earliest of several equal ids is returned.
    return CatalogueStore::firstWithId(campCF0Store, id);
}

} // namespace velmora
