/*
 * Adds a whole-number rate to the record that harbors share.
 */
#pragma once
#include <cstdint>

#include "modules/core/harbor/data/HarborVO.hpp"

namespace velmora {

class GateVO : public HarborVO {
public:
    int32_t rate = 0;
};

} // namespace velmora
