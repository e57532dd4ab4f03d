#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// A camp type of the catalogue.
class CampCF0VO {
public:
    int32_t id = 0;
    std::string name;
    int32_t hp = 0;
    // Declared for every building type; no attribute fills it.
    int32_t attack = 0;
    // Read and copied into the camp's record; no rule uses it.
    int32_t interval = 0;
    std::string des;
};

} // namespace velmora
