#include "modules/core/camp/data/CampCF1VO.hpp"

#include <string>

#include "modules/core/camp/CampData.hpp"
#include "modules/core/res/AttributeConversion.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void CampCF1VO::setCfID(int32_t id) {
    cfID_ = id;
    campCF0VO = CampData::ins().getCampCF0VO(id);
}

std::shared_ptr<CampCF1VO> CampCF1VO::fromItem(const pugi::xml_node& item) {
    using C = AttributeConversion;
    auto vo = std::make_shared<CampCF1VO>();
    vo->setCfID(C::integer(item, "cfID"));
    vo->side = C::integer(item, "side");
    vo->x = C::real(item, "x");
    vo->y = C::real(item, "y");
    vo->extra = C::integer(item, "extra");
    return vo;
}

std::shared_ptr<CampVO> CampCF1VO::campVO() const {
    if (!campCF0VO) {
        Debug::trace(std::string("camp placement names a missing camp type; no harbor made"), cfID_);
        return nullptr;
    }
    auto vo = std::make_shared<CampVO>();
    vo->cfID = cfID_;
    vo->name = campCF0VO->name;
    vo->hp = campCF0VO->hp;
    vo->attack = campCF0VO->attack;
    vo->interval = campCF0VO->interval;
    vo->des = campCF0VO->des;
    vo->x = x;
    vo->y = y;
    vo->side = side;
    vo->extra = extra;
    return vo;
}

} // namespace velmora
