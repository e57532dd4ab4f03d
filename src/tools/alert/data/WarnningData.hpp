#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "modules/core/res/AttributeConversion.hpp"
#include "utils/Singleton.hpp"
#include "tools/alert/data/WarnningVO.hpp"

namespace velmora {

// The warning texts, in document order. Kept in this header alone: the configuration (which
// fills it) and the tools (which show it) live in different layers, and an inline store belongs
// to neither's library.
class WarnningData : public Singleton<WarnningData> {
public:
    WarnningData() : Singleton("WarnningData has already existed") {}

    std::vector<std::shared_ptr<WarnningVO>> warnningStore;

    // Appends one warning per `item` child of the section.
    void saveInWarnningStore(const pugi::xml_node& section) {
        for (const pugi::xml_node& e : section.children("item")) {
            auto vo = std::make_shared<WarnningVO>();
            vo->id = AttributeConversion::integer(e, "id");
            vo->des = AttributeConversion::text(e, "des");
            warnningStore.push_back(std::move(vo));
        }
    }
    // The first warning with this id, or null.
    std::shared_ptr<WarnningVO> getWarnningVO(int32_t id) const {
        for (const auto& vo : warnningStore)
            if (vo->id == id) return vo;
        return nullptr;
    }
};

} // namespace velmora
