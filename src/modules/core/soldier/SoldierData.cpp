#include "modules/core/soldier/SoldierData.hpp"

#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void SoldierData::saveInSoldierStore(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("soldier")) {
        auto vo = std::make_shared<SoldierCFVO>();
        vo->id = C::integer(e, "id");
        vo->name = C::text(e, "name");
        vo->hp = C::integer(e, "hp");
        vo->attack = C::integer(e, "attack");
        vo->interval = C::integer(e, "interval");
        vo->death = C::integer(e, "death");
        vo->speed = C::real(e, "speed");
        vo->des = C::text(e, "des");
        soldierCFStore.push_back(std::move(vo));
    }
}

std::shared_ptr<SoldierCFVO> SoldierData::getSoldierCFVO(int32_t id) const {
    for (const auto& vo : soldierCFStore)
        if (vo->id == id) return vo;
    return nullptr;
}

} // namespace velmora
