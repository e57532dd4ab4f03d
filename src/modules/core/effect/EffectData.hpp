#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "modules/core/effect/data/EffectCFVO.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The effects, in document order.
class EffectData : public Singleton<EffectData> {
public:
    EffectData() : Singleton("EffectCF has already existed") {}

    std::vector<std::shared_ptr<EffectCFVO>> effectCFStore;

    // Appends one effect per `effect` child of the section.
    void saveInEffectStore(const pugi::xml_node& section);
    // The first effect with this id, or null.
    std::shared_ptr<EffectCFVO> getEffectCFVO(int32_t id) const;
};

} // namespace velmora
