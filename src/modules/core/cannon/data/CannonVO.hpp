/*
 * Extends the harbor's record with the values that a cannon's scans read.
 */
#pragma once
#include <cstdint>

#include "modules/core/harbor/data/HarborVO.hpp"

namespace velmora {

class CannonVO : public HarborVO {
public:
    int32_t interval = 0;
    int32_t radius = 0;
    int32_t ball = 0;
};

} // namespace velmora
