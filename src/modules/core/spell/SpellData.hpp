#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "utils/Singleton.hpp"
#include "modules/core/spell/data/SpellVO.hpp"

namespace velmora {

// The spells, in document order; the war bar shows the first four as its tiles.
class SpellData : public Singleton<SpellData> {
public:
    SpellData() : Singleton("SpellData has already existed") {}

    std::vector<std::shared_ptr<SpellVO>> spellStore;

    // Appends one spell per `spell` child of the section, with no casts yet.
    void saveInSpellStore(const pugi::xml_node& section);
    // The first spell with this id, or null.
    std::shared_ptr<SpellVO> getSpellVO(int32_t id) const;
};

} // namespace velmora
