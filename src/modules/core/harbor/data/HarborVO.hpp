#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// The runtime record of one harbor for one battle: made fresh from its placement when the
// battle starts and then owned (and changed) by the harbor.
class HarborVO {
public:
    virtual ~HarborVO() = default;

    int32_t cfID = 0;
    std::string name = "aaa";
    int32_t hp = 0;
    int32_t attack = 0;
    std::string des;
    double x = 0;
    double y = 0;
    // 1 the player, -1 the opponent, 0 nobody.
    int32_t side = 0;
};

} // namespace velmora
