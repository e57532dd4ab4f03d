/*
 * Copies a catalogue type's values into a live ball's own record, so changing the record leaves
 * the catalogue alone.
 */
#include "modules/core/ball/data/BallVO.hpp"

#include "modules/core/ball/BallData.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void BallVO::reset(int32_t id) {
    BallCFVO type;
    type.name = "aaa";
    if (auto found = BallData::ins().getBallCFVO(id)) type = *found;
    else Debug::trace(std::string("BallVO.reset: no ball type"), id);
    // Kept even after a failed lookup.
    cfID = id;
    name = type.name;
    attack = type.attack;
    speed = type.speed;
    hit = type.hit;
    des = type.des;
}

} // namespace velmora
