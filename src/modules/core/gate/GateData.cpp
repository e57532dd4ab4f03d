#include "modules/core/gate/GateData.hpp"

#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void GateData::saveInGateCF0Store(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("gate")) {
        auto vo = std::make_shared<GateCF0VO>();
        vo->id = C::integer(e, "id");
        vo->name = C::text(e, "name");
        vo->hp = C::integer(e, "hp");
        vo->rate = C::integer(e, "rate");
        vo->des = C::text(e, "des");
        gateCF0Store.push_back(std::move(vo));
    }
}

std::shared_ptr<GateCF0VO> GateData::getGateCF0VO(int32_t id) const {
    for (const auto& vo : gateCF0Store)
        if (vo->id == id) return vo;
    return nullptr;
}

} // namespace velmora
