#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// The runtime record of one medal: whether it has been awarded.
class MedalVO {
public:
    int32_t cfID = -1;
    int32_t type = 0;
    std::string name;
    std::string title;
    std::string des;
    bool open = false;
};

} // namespace velmora
