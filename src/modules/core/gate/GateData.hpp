#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "modules/core/gate/data/GateCF0VO.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The gate types, in document order.
class GateData : public Singleton<GateData> {
public:
    GateData() : Singleton("GateCF has already existed") {}

    std::vector<std::shared_ptr<GateCF0VO>> gateCF0Store;

    // Appends one type per `gate` child of the section.
    void saveInGateCF0Store(const pugi::xml_node& section);
    // The first type with this id, or null.
    std::shared_ptr<GateCF0VO> getGateCF0VO(int32_t id) const;
};

} // namespace velmora
