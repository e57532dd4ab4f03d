#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// A gate type of the catalogue.
class GateCF0VO {
public:
    int32_t id = 0;
    std::string name;
    int32_t hp = 0;
    // Declared for every building type; no attribute fills it.
    int32_t attack = 0;
    // A real filled by the integer conversion; copied into the gate's record, no rule uses it.
    double rate = 0;
    std::string des;
};

} // namespace velmora
