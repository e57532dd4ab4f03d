#include "modules/core/spell/SpellData.hpp"

#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void SpellData::saveInSpellStore(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("spell")) {
        auto vo = std::make_shared<SpellVO>();
        vo->id = C::integer(e, "id");
        vo->setAttack(C::integer(e, "attack"));
        vo->setDuration(C::integer(e, "duration"));
        vo->setHit(C::integer(e, "hit"));
        vo->des = C::text(e, "des");
        spellStore.push_back(std::move(vo));
    }
}

std::shared_ptr<SpellVO> SpellData::getSpellVO(int32_t id) const {
    for (const auto& vo : spellStore)
        if (vo->id == id) return vo;
    return nullptr;
}

} // namespace velmora
