/*
 * Refills a spell from the catalogue record with the requested id.
 */
#include "modules/core/spell/data/SpellVO.hpp"

#include "modules/core/spell/SpellData.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void SpellVO::reset(int32_t newId) {
    auto found = SpellData::ins().getSpellVO(newId);
    if (!found) Debug::trace(std::string("SpellVO.reset: no spell"), newId);
    id = newId;
    // Going through the setters overwrites the _cfg copies too, here with the record's current
    // values.
    setAttack(found ? found->attack() : 0);
    setDuration(found ? found->duration() : 0);
    setHit(found ? found->hit() : 0);
    des = found ? found->des : std::string();
}

} // namespace velmora
