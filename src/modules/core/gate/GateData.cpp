/*
 * Loads the gate types from XML and finds them by id; GateCF1VO looks a type up as soon as a
 * placement's id is set, so the types must be loaded before the placements.
 */
#include "modules/core/gate/GateData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

void GateData::saveInGateCF0Store(const pugi::xml_node& section) {
    CatalogueStore::appendEach(gateCF0Store, section, "gate", [](GateCF0VO& vo, const pugi::xml_node& e) {
        using C = AttributeConversion;
        vo.id = C::integer(e, "id");
        vo.name = C::text(e, "name");
        vo.hp = C::integer(e, "hp");
        vo.rate = C::integer(e, "rate");
        vo.des = C::text(e, "des");
    });
}

std::shared_ptr<GateCF0VO> GateData::getGateCF0VO(int32_t id) const {
    return CatalogueStore::firstWithId(gateCF0Store, id);
}

} // namespace velmora
