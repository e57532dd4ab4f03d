#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// A soldier type of the catalogue.
class SoldierCFVO {
public:
    int32_t id = 0;
    std::string name;
    // A strike deals half of it, truncated.
    int32_t attack = 0;
    int32_t hp = 0;
    // Top walking speed, pixels per animation tick.
    double speed = 0;
    // Milliseconds between two strikes.
    int32_t interval = 0;
    // Effect played where the soldier dies.
    int32_t death = 0;
    std::string des;
};

} // namespace velmora
