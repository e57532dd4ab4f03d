#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// The runtime copy of a goods entry; a cfID of -1 is an empty place.
class GoodsVO {
public:
    int32_t cfID = -1;
    std::string title;
    // Coins.
    int32_t price = 0;
    // Milliseconds.
    int32_t time = 0;
    std::string des;
    // An effect code; no battle rule reads it.
    int32_t effect = 0;
};

} // namespace velmora
