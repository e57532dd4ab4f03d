#include "modules/core/effect/EffectData.hpp"

#include "modules/core/res/AttributeConversion.hpp"

namespace velmora {

void EffectData::saveInEffectStore(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("effect")) {
        auto vo = std::make_shared<EffectCFVO>();
        vo->id = C::integer(e, "id");
        vo->name = C::text(e, "name");
        vo->des = C::text(e, "des");
        effectCFStore.push_back(std::move(vo));
    }
}

std::shared_ptr<EffectCFVO> EffectData::getEffectCFVO(int32_t id) const {
    for (const auto& vo : effectCFStore)
        if (vo->id == id) return vo;
    return nullptr;
}

} // namespace velmora
