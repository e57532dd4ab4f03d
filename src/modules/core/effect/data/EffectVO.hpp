#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// The values of a live effect, reset from its catalogue entry each time a pooled effect revives.
class EffectVO {
public:
    int32_t cfID = 0;
    std::string name;
    std::string des;

    // Becomes effect `id`; an id that the catalogue lacks gives empty texts (and a trace).
    void reset(int32_t id);
};

} // namespace velmora
