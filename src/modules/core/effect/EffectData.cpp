/*
 * Fills the effect catalogue from XML and finds entries by id; loading appends, so a second
 * section adds to the store and does not replace it.
 */
#include "modules/core/effect/EffectData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

void EffectData::saveInEffectStore(const pugi::xml_node& section) {
    CatalogueStore::appendEach(effectCFStore, section, "effect", [](EffectCFVO& vo, const pugi::xml_node& e) {
        using C = AttributeConversion;
        vo.id = C::integer(e, "id");
        vo.name = C::text(e, "name");
        vo.des = C::text(e, "des");
    });
}

std::shared_ptr<EffectCFVO> EffectData::getEffectCFVO(int32_t id) const {
    return CatalogueStore::firstWithId(effectCFStore, id);
}

} // namespace velmora
