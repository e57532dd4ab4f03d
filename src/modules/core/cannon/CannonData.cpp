#include "modules/core/cannon/CannonData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

namespace {

std::shared_ptr<CannonCF0VO> readCannon(const pugi::xml_node& e) {
    using C = AttributeConversion;
    auto vo = std::make_shared<CannonCF0VO>();
    vo->id = C::integer(e, "id");
    vo->name = C::text(e, "name");
    vo->hp = C::integer(e, "hp");
    vo->interval = C::integer(e, "interval");
    vo->radius = C::integer(e, "radius");
    vo->des = C::text(e, "des");
    return vo;
}

} // namespace

void CannonData::saveInCannonCF0Store(const pugi::xml_node& section) {
    CatalogueStore::appendEach(cannonCF0Store, section, "cannon", readCannon);
}

std::shared_ptr<CannonCF0VO> CannonData::getCannonCF0VO(int32_t id) const {
    return CatalogueStore::firstWithId(cannonCF0Store, id);
}

} // namespace velmora
