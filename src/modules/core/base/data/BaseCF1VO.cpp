/*
 * Joins a base placement from a level to its catalogue type, then makes records from the pair for
 * battles, each a new object that a battle can change without touching the placement.
 */
#include "modules/core/base/data/BaseCF1VO.hpp"

#include "modules/core/base/BaseData.hpp"
#include "modules/core/harbor/data/HarborPlacement.hpp"
#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void BaseCF1VO::setCfID(int32_t id) {
    cfID_ = id;
    baseCF0VO = BaseData::ins().getBaseCF0VO(id);
}

std::shared_ptr<BaseCF1VO> BaseCF1VO::fromItem(const pugi::xml_node& item) {
    using C = AttributeConversion;
    auto vo = std::make_shared<BaseCF1VO>();
    HarborPlacement::read(*vo, item, HarborPlacement::Position::Fractional);
    vo->friend_ = C::integer(item, "friend");
    vo->enemey = C::integer(item, "enemey");
    vo->scale = C::real(item, "scale");
    return vo;
}

std::shared_ptr<BaseVO> BaseCF1VO::baseVO() const {
    auto vo = HarborPlacement::record<BaseVO>(*this, baseCF0VO, "base");
    // Past this check baseCF0VO is not null, so the reads below can go through it.
    if (!vo) return nullptr;
    vo->maxNum = baseCF0VO->maxNum;
    vo->interval = baseCF0VO->interval;
    // Only carried along: the Base constructor multiplies hp by it, so applying it here too would
    // scale twice.
    vo->scale = scale;
    vo->friend_ = friend_;
    vo->enemey = enemey;
    return vo;
}

} // namespace velmora
