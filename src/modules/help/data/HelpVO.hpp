#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// One help page: the picture "velmora.modules.help.res.Image" + id, with `des` as its tip.
class HelpVO {
public:
    int32_t id = 0;
    std::string des;
};

} // namespace velmora
