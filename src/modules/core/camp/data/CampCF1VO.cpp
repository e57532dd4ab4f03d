/*
 * Joins a camp placement from a level to its catalogue type and builds a new record for each
 * battle, taking interval from the type and extra from the placement.
 */
#include "modules/core/camp/data/CampCF1VO.hpp"

#include "modules/core/camp/CampData.hpp"
#include "modules/core/harbor/data/HarborPlacement.hpp"
#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void CampCF1VO::setCfID(int32_t id) {
    cfID_ = id;
    campCF0VO = CampData::ins().getCampCF0VO(id);
}

std::shared_ptr<CampCF1VO> CampCF1VO::fromItem(const pugi::xml_node& item) {
    auto vo = std::make_shared<CampCF1VO>();
    HarborPlacement::read(*vo, item, HarborPlacement::Position::Fractional);
    vo->extra = AttributeConversion::integer(item, "extra");
    return vo;
}

std::shared_ptr<CampVO> CampCF1VO::campVO() const {
    auto vo = HarborPlacement::record<CampVO>(*this, campCF0VO, "camp");
    // This return also guards the read through campCF0VO below, which is null for an unknown type.
    if (!vo) return nullptr;
    vo->interval = campCF0VO->interval;
    vo->extra = extra;
    return vo;
}

} // namespace velmora
