#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "modules/core/base/data/BaseCF0VO.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The base types, in document order.
class BaseData : public Singleton<BaseData> {
public:
    BaseData() : Singleton("BaseData has already existed") {}

    std::vector<std::shared_ptr<BaseCF0VO>> baseCF0Store;

    // Appends one type per `base` child of the section.
    void saveInBaseCF0Store(const pugi::xml_node& section);
    // The first type with this id, or null.
    std::shared_ptr<BaseCF0VO> getBaseCF0VO(int32_t id) const;
};

} // namespace velmora
