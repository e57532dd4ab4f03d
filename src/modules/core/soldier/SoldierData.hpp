#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "utils/Singleton.hpp"
#include "modules/core/soldier/data/SoldierCFVO.hpp"

namespace velmora {

// The soldier types, in document order.
class SoldierData : public Singleton<SoldierData> {
public:
    SoldierData() : Singleton("SoldierData has already existed") {}

    std::vector<std::shared_ptr<SoldierCFVO>> soldierCFStore;

    // Appends one type per `soldier` child of the section.
    void saveInSoldierStore(const pugi::xml_node& section);
    // The first type with this id, or null.
    std::shared_ptr<SoldierCFVO> getSoldierCFVO(int32_t id) const;
};

} // namespace velmora
