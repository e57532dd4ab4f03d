/*
 * Fills the spell catalogue from XML and looks records up by id; SpellVO::reset copies its values
 * out of these records.
 */
#include "modules/core/spell/SpellData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

void SpellData::saveInSpellStore(const pugi::xml_node& section) {
    CatalogueStore::appendEach(spellStore, section, "spell", [](SpellVO& vo, const pugi::xml_node& e) {
        using C = AttributeConversion;
        vo.id = C::integer(e, "id");
        // These setters also write the _cfg copies, so after loading attack_cfg equals attack.
        vo.setAttack(C::integer(e, "attack"));
        vo.setDuration(C::integer(e, "duration"));
        vo.setHit(C::integer(e, "hit"));
        vo.des = C::text(e, "des");
    });
}

std::shared_ptr<SpellVO> SpellData::getSpellVO(int32_t id) const {
    return CatalogueStore::firstWithId(spellStore, id);
}

} // namespace velmora
