#include "modules/core/cannon/data/CannonCF1VO.hpp"

#include <string>

#include "modules/core/cannon/CannonData.hpp"
#include "modules/core/res/AttributeConversion.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void CannonCF1VO::setCfID(int32_t id) {
    cfID_ = id;
    cannonCF0VO = CannonData::ins().getCannonCF0VO(id);
}

std::shared_ptr<CannonCF1VO> CannonCF1VO::fromItem(const pugi::xml_node& item) {
    using C = AttributeConversion;
    auto vo = std::make_shared<CannonCF1VO>();
    vo->setCfID(C::integer(item, "cfID"));
    vo->side = C::integer(item, "side");
    vo->x = C::integer(item, "x");
    vo->y = C::integer(item, "y");
    vo->ball = C::integer(item, "ball");
    return vo;
}

std::shared_ptr<CannonVO> CannonCF1VO::cannonVO() const {
    if (!cannonCF0VO) {
        Debug::trace(std::string("cannon placement names a missing cannon type; no harbor made"), cfID_);
        return nullptr;
    }
    auto vo = std::make_shared<CannonVO>();
    vo->cfID = cfID_;
    vo->name = cannonCF0VO->name;
    vo->hp = cannonCF0VO->hp;
    vo->attack = cannonCF0VO->attack;
    vo->interval = cannonCF0VO->interval;
    vo->radius = cannonCF0VO->radius;
    vo->des = cannonCF0VO->des;
    vo->x = x;
    vo->y = y;
    vo->side = side;
    vo->ball = ball;
    return vo;
}

} // namespace velmora
