/*
 * Turns a level's gate item into a placement, and a placement into a fresh GateVO for each battle.
 */
#include "modules/core/gate/data/GateCF1VO.hpp"

#include "modules/core/gate/GateData.hpp"
#include "modules/core/harbor/data/HarborPlacement.hpp"
#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void GateCF1VO::setCfID(int32_t id) {
    cfID_ = id;
    gateCF0VO = GateData::ins().getGateCF0VO(id);
}

std::shared_ptr<GateCF1VO> GateCF1VO::fromItem(const pugi::xml_node& item) {
    auto vo = std::make_shared<GateCF1VO>();
    HarborPlacement::read(*vo, item, HarborPlacement::Position::Whole);
    return vo;
}

std::shared_ptr<GateVO> GateCF1VO::gateVO() const {
    auto vo = HarborPlacement::record<GateVO>(*this, gateCF0VO, "gate");
    // This check must come before the next line, which reads through gateCF0VO: a missing type has
    // already given no record.
    if (!vo) return nullptr;
    vo->rate = AttributeConversion::toInt32(gateCF0VO->rate);
    return vo;
}

} // namespace velmora
