/*
 * Joins a cannon placement from a level to its catalogue type and builds battle records from both:
 * timing and reach from the type, the ball from the placement, so two cannons of one type can
 * differ in ball.
 */
#include "modules/core/cannon/data/CannonCF1VO.hpp"

#include "modules/core/cannon/CannonData.hpp"
#include "modules/core/harbor/data/HarborPlacement.hpp"
#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void CannonCF1VO::setCfID(int32_t id) {
    cfID_ = id;
    cannonCF0VO = CannonData::ins().getCannonCF0VO(id);
}

std::shared_ptr<CannonCF1VO> CannonCF1VO::fromItem(const pugi::xml_node& item) {
    auto vo = std::make_shared<CannonCF1VO>();
    HarborPlacement::read(*vo, item, HarborPlacement::Position::Whole);
    vo->ball = AttributeConversion::integer(item, "ball");
    return vo;
}

std::shared_ptr<CannonVO> CannonCF1VO::cannonVO() const {
    auto vo = HarborPlacement::record<CannonVO>(*this, cannonCF0VO, "cannon");
    // An unknown type ends here, before cannonCF0VO is read.
    if (!vo) return nullptr;
    vo->interval = cannonCF0VO->interval;
    vo->radius = cannonCF0VO->radius;
    vo->ball = ball;
    return vo;
}

} // namespace velmora
