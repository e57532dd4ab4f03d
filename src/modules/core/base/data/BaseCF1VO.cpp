#include "modules/core/base/data/BaseCF1VO.hpp"

#include <string>

#include "modules/core/base/BaseData.hpp"
#include "modules/core/res/AttributeConversion.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void BaseCF1VO::setCfID(int32_t id) {
    cfID_ = id;
    baseCF0VO = BaseData::ins().getBaseCF0VO(id);
}

std::shared_ptr<BaseCF1VO> BaseCF1VO::fromItem(const pugi::xml_node& item) {
    using C = AttributeConversion;
    auto vo = std::make_shared<BaseCF1VO>();
    vo->setCfID(C::integer(item, "cfID"));
    vo->x = C::real(item, "x");
    vo->y = C::real(item, "y");
    vo->friend_ = C::integer(item, "friend");
    vo->enemey = C::integer(item, "enemey");
    vo->scale = C::real(item, "scale");
    vo->side = C::integer(item, "side");
    return vo;
}

std::shared_ptr<BaseVO> BaseCF1VO::baseVO() const {
    if (!baseCF0VO) {
        Debug::trace(std::string("base placement names a missing base type; no harbor made"), cfID_);
        return nullptr;
    }
    auto vo = std::make_shared<BaseVO>();
    vo->cfID = cfID_;
    vo->name = baseCF0VO->name;
    vo->hp = baseCF0VO->hp;
    vo->attack = baseCF0VO->attack;
    vo->maxNum = baseCF0VO->maxNum;
    vo->interval = baseCF0VO->interval;
    vo->des = baseCF0VO->des;
    vo->x = x;
    vo->y = y;
    vo->scale = scale;
    vo->friend_ = friend_;
    vo->enemey = enemey;
    vo->side = side;
    return vo;
}

} // namespace velmora
