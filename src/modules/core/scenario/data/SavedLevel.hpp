#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

namespace velmora {

// Reads the fields of one saved level object. A store may have been edited by hand or damaged
// in ways that still parse, so every value is brought to the nearest sound one: a flag is true
// only for `true` or a number other than 0, counts are 0 and up and fit a 32-bit integer,
// stars are 0 to 3 and the difficulty 0 to 2. A missing key, or a value of the wrong kind,
// reads as false or 0. The level records and the profile screen's summaries both read through
// here, so they always agree on what counts as won.
class SavedLevel {
public:
    SavedLevel() = delete;

    static constexpr int32_t MAX_STARS = 3;
    static constexpr int32_t MAX_HARDNESS = 2;

    static bool flag(const nlohmann::json& level, const char* key);
    // A count (kills, losses, seconds): 0 to the largest 32-bit integer.
    static int32_t count(const nlohmann::json& level, const char* key);
    static int32_t stars(const nlohmann::json& level);
    static int32_t hardness(const nlohmann::json& level);
    static bool won(const nlohmann::json& level) { return flag(level, "win"); }

private:
    // The number under `key` clamped to [low, high] (fractions dropped), or 0 when there is none.
    static int32_t bounded(const nlohmann::json& level, const char* key, int32_t low, int32_t high);
};

} // namespace velmora
