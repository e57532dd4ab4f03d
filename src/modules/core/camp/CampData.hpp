#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "modules/core/camp/data/CampCF0VO.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The camp types, in document order.
class CampData : public Singleton<CampData> {
public:
    CampData() : Singleton("CampCF has already existed") {}

    std::vector<std::shared_ptr<CampCF0VO>> campCF0Store;

    // Appends one type per `camp` child of the section.
    void saveInCampCF0Store(const pugi::xml_node& section);
    // The first type with this id, or null.
    std::shared_ptr<CampCF0VO> getCampCF0VO(int32_t id) const;
};

} // namespace velmora
