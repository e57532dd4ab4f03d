#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "modules/medal/data/MedalVO.hpp"

namespace velmora {

// A medal of the catalogue.
class MedalCFVO {
public:
    int32_t id = 0;
    // 0 a feat in battle, 1 a player level reached.
    int32_t type = 0;
    // Declared, not in the document.
    std::string name;
    std::string title;
    std::string des;

    // A new, closed runtime record with cfID set to this medal's id.
    std::shared_ptr<MedalVO> medalVO() const {
        auto vo = std::make_shared<MedalVO>();
        vo->cfID = id;
        vo->type = type;
        vo->name = name;
        vo->title = title;
        vo->des = des;
        vo->open = false;
        return vo;
    }
};

} // namespace velmora
