#include "modules/core/spell/Spell.hpp"

#include "modules/core/scenario/ScenarioData.hpp"

namespace velmora {

Spell::Spell() { prefix = PREFIX; }

void Spell::die() {
    if (!alive) return;
    Primitive::die();
    ScenarioData::ins().giveBackSpell(sharedAs<Spell>());
}

} // namespace velmora
