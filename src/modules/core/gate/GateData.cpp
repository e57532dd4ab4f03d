#include "modules/core/gate/GateData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

namespace {

std::shared_ptr<GateCF0VO> readGate(const pugi::xml_node& e) {
    using C = AttributeConversion;
    auto vo = std::make_shared<GateCF0VO>();
    vo->id = C::integer(e, "id");
    vo->name = C::text(e, "name");
    vo->hp = C::integer(e, "hp");
    vo->rate = C::integer(e, "rate");
    vo->des = C::text(e, "des");
    return vo;
}

} // namespace

void GateData::saveInGateCF0Store(const pugi::xml_node& section) {
    CatalogueStore::appendEach(gateCF0Store, section, "gate", readGate);
}

std::shared_ptr<GateCF0VO> GateData::getGateCF0VO(int32_t id) const {
    return CatalogueStore::firstWithId(gateCF0Store, id);
}

} // namespace velmora
