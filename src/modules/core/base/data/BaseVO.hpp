#pragma once
#include <cstdint>

#include "modules/core/harbor/data/HarborVO.hpp"

namespace velmora {

class BaseVO : public HarborVO {
public:
    int32_t interval = 0;
    double scale = 0;
    int32_t maxNum = 0;
    // Soldier type bred while the base is the player's ("friend" is a keyword in C++).
    int32_t friend_ = 0;
    // Soldier type bred while the base is the opponent's.
    int32_t enemey = 0;
};

} // namespace velmora
