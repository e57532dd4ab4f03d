#include "modules/core/base/BaseData.hpp"

#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void BaseData::saveInBaseCF0Store(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("base")) {
        auto vo = std::make_shared<BaseCF0VO>();
        vo->id = C::integer(e, "id");
        vo->name = C::text(e, "name");
        vo->hp = C::integer(e, "hp");
        vo->maxNum = C::integer(e, "maxNum");
        vo->interval = C::integer(e, "interval");
        vo->des = C::text(e, "des");
        baseCF0Store.push_back(std::move(vo));
    }
}

std::shared_ptr<BaseCF0VO> BaseData::getBaseCF0VO(int32_t id) const {
    for (const auto& vo : baseCF0Store)
        if (vo->id == id) return vo;
    return nullptr;
}

} // namespace velmora
