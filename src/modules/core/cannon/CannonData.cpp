/*
 * Loads cannon types from XML and finds them by id; scan interval and radius come from here, while
 * the ball type is set by the placement in the level.
 */
#include "modules/core/cannon/CannonData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

void CannonData::saveInCannonCF0Store(const pugi::xml_node& section) {
    CatalogueStore::appendEach(cannonCF0Store, section, "cannon", [](CannonCF0VO& vo, const pugi::xml_node& e) {
        using C = AttributeConversion;
        vo.id = C::integer(e, "id");
        vo.name = C::text(e, "name");
        vo.hp = C::integer(e, "hp");
        vo.interval = C::integer(e, "interval");
        vo.radius = C::integer(e, "radius");
        vo.des = C::text(e, "des");
    });
}

std::shared_ptr<CannonCF0VO> CannonData::getCannonCF0VO(int32_t id) const {
    // Entries are compared in load order, so a repeated id gives the one loaded first.
    return CatalogueStore::firstWithId(cannonCF0Store, id);
}

} // namespace velmora
