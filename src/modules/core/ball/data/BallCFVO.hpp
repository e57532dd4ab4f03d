#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// A ball type of the catalogue.
class BallCFVO {
public:
    int32_t id = 0;
    std::string name;
    // Damage of one impact.
    int32_t attack = 0;
    // Top flying speed, pixels per animation tick.
    int32_t speed = 0;
    // Effect played on impact.
    int32_t hit = 0;
    std::string des;
};

} // namespace velmora
