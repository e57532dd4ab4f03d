#include "modules/core/ball/BallData.hpp"

#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void BallData::saveInBallStore(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("ball")) {
        auto vo = std::make_shared<BallCFVO>();
        vo->id = C::integer(e, "id");
        vo->name = C::text(e, "name");
        vo->attack = C::integer(e, "attack");
        vo->speed = C::integer(e, "speed");
        vo->hit = C::integer(e, "hit");
        vo->des = C::text(e, "des");
        ballCFStore.push_back(std::move(vo));
    }
}

std::shared_ptr<BallCFVO> BallData::getBallCFVO(int32_t id) const {
    for (const auto& vo : ballCFStore)
        if (vo->id == id) return vo;
    return nullptr;
}

} // namespace velmora
