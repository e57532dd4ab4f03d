#include "modules/core/cannon/CannonData.hpp"

#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void CannonData::saveInCannonCF0Store(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("cannon")) {
        auto vo = std::make_shared<CannonCF0VO>();
        vo->id = C::integer(e, "id");
        vo->name = C::text(e, "name");
        vo->hp = C::integer(e, "hp");
        vo->interval = C::integer(e, "interval");
        vo->radius = C::integer(e, "radius");
        vo->des = C::text(e, "des");
        cannonCF0Store.push_back(std::move(vo));
    }
}

std::shared_ptr<CannonCF0VO> CannonData::getCannonCF0VO(int32_t id) const {
    for (const auto& vo : cannonCF0Store)
        if (vo->id == id) return vo;
    return nullptr;
}

} // namespace velmora
