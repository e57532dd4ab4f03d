#include "modules/core/effect/EffectData.hpp"

#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/res/CatalogueStore.hpp"

namespace velmora {

namespace {

std::shared_ptr<EffectCFVO> readEffect(const pugi::xml_node& e) {
    using C = AttributeConversion;
    auto vo = std::make_shared<EffectCFVO>();
    vo->id = C::integer(e, "id");
    vo->name = C::text(e, "name");
    vo->des = C::text(e, "des");
    return vo;
}

} // namespace

void EffectData::saveInEffectStore(const pugi::xml_node& section) {
    CatalogueStore::appendEach(effectCFStore, section, "effect", readEffect);
}

std::shared_ptr<EffectCFVO> EffectData::getEffectCFVO(int32_t id) const {
    return CatalogueStore::firstWithId(effectCFStore, id);
}

} // namespace velmora
