/*
 * Copies a catalogue entry's values into a live effect's record.
 */
#include "modules/core/effect/data/EffectVO.hpp"

#include "modules/core/effect/EffectData.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void EffectVO::reset(int32_t id) {
    // Blank by default, so a failed lookup clears the previous effect's texts.
    EffectCFVO type;
    if (auto found = EffectData::ins().getEffectCFVO(id)) type = *found;
    else Debug::trace(std::string("EffectVO.reset: no effect"), id);
    cfID = id;
    name = type.name;
    des = type.des;
}

} // namespace velmora
