#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// A base type of the catalogue.
class BaseCF0VO {
public:
    int32_t id = 0;
    std::string name;
    int32_t hp = 0;
    // Declared for every building type; no attribute fills it.
    int32_t attack = 0;
    // How many soldiers this base adds to its owner's cap.
    int32_t maxNum = 0;
    // Milliseconds between two births.
    int32_t interval = 0;
    std::string des;
};

} // namespace velmora
