#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "modules/core/cannon/data/CannonCF0VO.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The cannon types, in document order.
class CannonData : public Singleton<CannonData> {
public:
    CannonData() : Singleton("CannonCF has already existed") {}

    std::vector<std::shared_ptr<CannonCF0VO>> cannonCF0Store;

    // Appends one type per `cannon` child of the section.
    void saveInCannonCF0Store(const pugi::xml_node& section);
    // The first type with this id, or null.
    std::shared_ptr<CannonCF0VO> getCannonCF0VO(int32_t id) const;
};

} // namespace velmora
