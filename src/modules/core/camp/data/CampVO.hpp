/*
 * Extends the harbor's record with two values copied from a camp placement.
 */
#pragma once
#include <cstdint>

#include "modules/core/harbor/data/HarborVO.hpp"

namespace velmora {

class CampVO : public HarborVO {
public:
    int32_t interval = 0;
    int32_t extra = 0;
};

} // namespace velmora
