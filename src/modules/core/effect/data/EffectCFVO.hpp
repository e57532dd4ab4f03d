#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// An effect of the catalogue: a one-shot animation whose art is the effect prefix + id.
class EffectCFVO {
public:
    int32_t id = 0;
    std::string name;
    std::string des;
};

} // namespace velmora
