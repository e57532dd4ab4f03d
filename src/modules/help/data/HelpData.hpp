#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "modules/core/res/AttributeConversion.hpp"
#include "utils/Singleton.hpp"
#include "modules/help/data/HelpVO.hpp"

namespace velmora {

// The help pages, in document order. Kept in this header alone: the configuration (which fills
// it) and the help screen (which reads it) live in different layers, and an inline store
// belongs to neither's library.
class HelpData : public Singleton<HelpData> {
public:
    HelpData() : Singleton("HelpData has already existed") {}

    std::vector<std::shared_ptr<HelpVO>> helpStore;

    // Appends one page per `help` child of the section.
    void saveInHelpStore(const pugi::xml_node& section) {
        for (const pugi::xml_node& e : section.children("help")) {
            auto vo = std::make_shared<HelpVO>();
            vo->id = AttributeConversion::integer(e, "id");
            vo->des = AttributeConversion::text(e, "des");
            helpStore.push_back(std::move(vo));
        }
    }
    // The first page with this id, or null.
    std::shared_ptr<HelpVO> getHelpVO(int32_t id) const {
        for (const auto& vo : helpStore)
            if (vo->id == id) return vo;
        return nullptr;
    }
};

} // namespace velmora
