/*
 * Converts a battle record to JSON and back, and derives the seed a battle is played with. Writing
 * takes the fields as they are, while reading checks every field it takes against a range and
 * gives up at the first bad one, leaving a message for the caller. The tick total is read before
 * the inputs because it bounds their ticks. Seeds are cut to the same limit the reader enforces,
 * so a derived seed passes when read back.
 */
#include "modules/core/scenario/data/BattleRecord.hpp"

namespace velmora {

namespace {

// SplitMix64's finaliser: every bit of the input moves about half of the output's.
uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A whole number `j[name]` within [lo, hi] (both 0 or more), or false with the error.
template <class T>
bool readWhole(const nlohmann::json& j, const char* name, T lo, T hi, T& out, std::string& error) {
    const auto it = j.find(name);
    // Signed or not (a parsed number without a sign is unsigned; one set in code may not be).
    const bool whole = it != j.end() && (it->is_number_unsigned() || (it->is_number_integer() && it->get<long long>() >= 0));
    if (whole) {
        // Compared as unsigned 64-bit, so a huge number fails the range test instead of wrapping
        // into it. A number parsed with a fraction, even 3.0, never gets here.
        const auto v = it->get<uint64_t>();
        if (v >= static_cast<uint64_t>(lo) && v <= static_cast<uint64_t>(hi)) {
            out = static_cast<T>(v);
            return true;
        }
    }
    error = std::string("\"") + name + "\" must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
}

bool readInputs(const nlohmann::json& j, long long ticks, std::vector<platform::TickInput>& out, std::string& error) {
    const auto it = j.find("inputs");
    if (it == j.end() || !it->is_array()) {
        error = "\"inputs\" must be a list";
        return false;
    }
    if (it->size() > BattleRecord::MAX_INPUTS) {
        error = "more than " + std::to_string(BattleRecord::MAX_INPUTS) + " inputs";
        return false;
    }
    // Lower bound for the next tick: 5, 5, 9 passes, but 5, 4 fails because the second must be at
    // least 5.
    long long last = 0;
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& item = (*it)[i];
        const std::string where = "input " + std::to_string(i) + ": ";
        platform::TickInput input;
        if (!item.is_object() || !readWhole<long long>(item, "tick", last, ticks, input.tick, error)) {
            // The message already set by readWhole gets the input's index in front; a non-object
            // item never reached readWhole, so it gets its own text.
            error = where + (item.is_object() ? error + " (ticks run in order, up to \"ticks\")" : "not an object");
            return false;
        }
        auto event = platform::InputEvent::fromJson(item, error);
        if (!event) {
            error = where + error;
            return false;
        }
        input.event = *event;
        last = input.tick;
        out.push_back(input);
    }
    return true;
}

} // namespace

uint64_t BattleRecord::seedFor(uint64_t runSeed, int32_t level, int32_t hardness) {
    // Level and hardness share one number without overlapping: level 3 on hardness 2 gives 3 * 256
    // + 2 = 770.
    const uint64_t battle = (static_cast<uint64_t>(static_cast<uint32_t>(level)) << 8) | static_cast<uint8_t>(hardness);
    // The limit is a power of two, so the remainder is simply the low 53 bits.
    return mix(mix(runSeed) ^ battle) % SEED_LIMIT;
}

const char* BattleRecord::difficultyName(int32_t hardness) {
    switch (hardness) {
    case 2: return "easy";
    case 1: return "normal";
    case 0: return "hard";
    default: return "";
    }
}

nlohmann::json BattleRecord::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& input : inputs) {
        nlohmann::json item = {{"tick", input.tick}};
        // The event's keys go into the same object as the tick, which is why readInputs hands the
        // whole item to the event's reader.
        item.update(input.event.toJson());
        list.push_back(std::move(item));
    }
    // The difficulty name is written for people only; fromJson reads the hardness number and
    // ignores the name.
    return {{"level", level}, {"hardness", hardness}, {"difficulty", difficultyName(hardness)},
            {"seed", seed},   {"ticks", ticks},       {"inputs", std::move(list)}};
}

std::optional<BattleRecord> BattleRecord::fromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a battle record must be an object";
        return std::nullopt;
    }
    BattleRecord r;
    const bool ok = readWhole<int32_t>(j, "level", 0, INT32_MAX, r.level, error) &&
                    readWhole<int32_t>(j, "hardness", 0, 2, r.hardness, error) &&
                    readWhole<uint64_t>(j, "seed", 0, SEED_LIMIT - 1, r.seed, error) &&
                    readWhole<long long>(j, "ticks", 0, MAX_TICKS, r.ticks, error) &&
                    readInputs(j, r.ticks, r.inputs, error);
    if (!ok) return std::nullopt;
    return r;
}

} // namespace velmora
