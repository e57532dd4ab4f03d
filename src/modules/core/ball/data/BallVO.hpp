#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// The values of a live ball, reset from its type each time a pooled ball is revived.
class BallVO {
public:
    int32_t cfID = 0;
    std::string name = "aaa";
    int32_t attack = 0;
    int32_t speed = 0;
    int32_t hit = 0;
    std::string des;

    // Becomes ball type `id`; a type that the catalogue lacks gives the defaults (and a trace).
    void reset(int32_t id);
};

} // namespace velmora
