#pragma once
#include <string>

#include "modules/core/primitive/Primitive.hpp"
#include "modules/core/spell/data/SpellVO.hpp"

namespace velmora {

// A spell object: a pooled steering agent. This part is what the spell pool relies on: a spell
// taken from the pool is brought to life with revive() and, when it dies, goes back to the
// front of the pool once. Release, flight and damage are built on top of it.
class Spell : public Primitive {
public:
    static inline const std::string PREFIX = "velmora.modules.spell.res.Spell";

    Spell();

    SpellVO spellVO;

    // Back to the front of the spell pool. Nothing when not alive.
    void die() override;
};

} // namespace velmora
