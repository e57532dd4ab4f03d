#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// A cannon type of the catalogue.
class CannonCF0VO {
public:
    int32_t id = 0;
    std::string name;
    int32_t hp = 0;
    // Declared for every building type; no attribute fills it.
    int32_t attack = 0;
    // Milliseconds between two scans.
    int32_t interval = 0;
    // Half the side of the square that a scan covers.
    int32_t radius = 0;
    std::string des;
};

} // namespace velmora
