#pragma once
#include <cstdint>
#include <string>

namespace velmora {

// The values a live soldier works with: its type's, plus the player record's army bonuses.
class SoldierVO {
public:
    int32_t cfID = 0;
    std::string name;
    int32_t attack = 0;
    int32_t hp = 0;
    double speed = 0;
    int32_t interval = 0;
    int32_t death = 0;
    std::string des;

    // Becomes soldier type `id`. The bonuses are added for both sides alike. A type that the
    // catalogue lacks leaves only the bonuses (and a debug trace).
    void reset(int32_t id);
};

} // namespace velmora
