/*
 * Fills the soldier catalogue from XML and finds types in it by id; it must be loaded before a
 * soldier is revived, since SoldierVO::reset copies its values from here.
 */
#include "modules/core/soldier/SoldierData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

void SoldierData::saveInSoldierStore(const pugi::xml_node& section) {
    CatalogueStore::appendEach(soldierCFStore, section, "soldier", [](SoldierCFVO& vo, const pugi::xml_node& e) {
        using C = AttributeConversion;
        vo.id = C::integer(e, "id");
        vo.name = C::text(e, "name");
        vo.hp = C::integer(e, "hp");
        vo.attack = C::integer(e, "attack");
        vo.interval = C::integer(e, "interval");
        vo.death = C::integer(e, "death");
        vo.speed = C::real(e, "speed");
        vo.des = C::text(e, "des");
    });
}

// A later type with a repeated id is still stored, but this lookup does not reach it.
std::shared_ptr<SoldierCFVO> SoldierData::getSoldierCFVO(int32_t id) const {
    return CatalogueStore::firstWithId(soldierCFStore, id);
}

} // namespace velmora
