#include "modules/core/camp/CampData.hpp"

#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void CampData::saveInCampCF0Store(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("camp")) {
        auto vo = std::make_shared<CampCF0VO>();
        vo->id = C::integer(e, "id");
        vo->name = C::text(e, "name");
        vo->hp = C::integer(e, "hp");
        vo->interval = C::integer(e, "interval");
        vo->des = C::text(e, "des");
        campCF0Store.push_back(std::move(vo));
    }
}

std::shared_ptr<CampCF0VO> CampData::getCampCF0VO(int32_t id) const {
    for (const auto& vo : campCF0Store)
        if (vo->id == id) return vo;
    return nullptr;
}

} // namespace velmora
