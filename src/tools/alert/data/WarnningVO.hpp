#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// One warning text of the configuration document.
class WarnningVO {
public:
    int32_t id = 0;
    std::string des;
};

} // namespace velmora
