#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/InputEvent.hpp"

namespace velmora {

// A battle, whole: its level, its difficulty, its seed and every input the player gave it, by
// the battle's own tick (0 is the boundary the battle started at, before its first tick). A
// battle depends on nothing else, so these alone play it again exactly, wherever and whenever
// it runs, and `ticks` says how far it went (the ticks it has run).
class BattleRecord {
public:
    // Battle seeds stay below 2^53, so that any JSON reader holds them exactly.
    static constexpr uint64_t SEED_LIMIT = uint64_t(1) << 53;
    // The most inputs and ticks a record read back may hold: hours of play, far past a battle.
    static constexpr size_t MAX_INPUTS = 1'000'000;
    static constexpr long long MAX_TICKS = 30LL * 60 * 60 * 24;

    int32_t level = 0;
    int32_t hardness = 0; // 2, 1, 0: the level select's easy, normal and hard
    uint64_t seed = 0;
    long long ticks = 0;
    std::vector<platform::TickInput> inputs;

    bool operator==(const BattleRecord&) const = default;

    // The seed a run gives a battle of `level` on `hardness`: from those alone, so the same
    // battle in one run plays the same whatever was played or visited before it.
    static uint64_t seedFor(uint64_t runSeed, int32_t level, int32_t hardness);
    // "easy", "normal", "hard" for hardness 2, 1, 0.
    static const char* difficultyName(int32_t hardness);

    nlohmann::json toJson() const;
    // A record as toJson() writes it, or nothing, with `error` saying what is wrong.
    static std::optional<BattleRecord> fromJson(const nlohmann::json& j, std::string& error);
};

} // namespace velmora
