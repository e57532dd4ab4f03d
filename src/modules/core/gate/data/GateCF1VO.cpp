#include "modules/core/gate/data/GateCF1VO.hpp"

#include <string>

#include "modules/core/gate/GateData.hpp"
#include "modules/core/res/AttributeConversion.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void GateCF1VO::setCfID(int32_t id) {
    cfID_ = id;
    gateCF0VO = GateData::ins().getGateCF0VO(id);
}

std::shared_ptr<GateCF1VO> GateCF1VO::fromItem(const pugi::xml_node& item) {
    using C = AttributeConversion;
    auto vo = std::make_shared<GateCF1VO>();
    vo->setCfID(C::integer(item, "cfID"));
    vo->side = C::integer(item, "side");
    vo->x = C::integer(item, "x");
    vo->y = C::integer(item, "y");
    return vo;
}

std::shared_ptr<GateVO> GateCF1VO::gateVO() const {
    if (!gateCF0VO) {
        Debug::trace(std::string("gate placement names a missing gate type; no harbor made"), cfID_);
        return nullptr;
    }
    auto vo = std::make_shared<GateVO>();
    vo->cfID = cfID_;
    vo->name = gateCF0VO->name;
    vo->hp = gateCF0VO->hp;
    vo->attack = gateCF0VO->attack;
    vo->rate = AttributeConversion::toInt32(gateCF0VO->rate);
    vo->des = gateCF0VO->des;
    vo->x = x;
    vo->y = y;
    vo->side = side;
    return vo;
}

} // namespace velmora
