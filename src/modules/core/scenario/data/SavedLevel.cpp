/*
 * Turns the loosely typed JSON of one saved level into flags and bounded integers. Each read
 * starts with the same null-or-pointer lookup, and the numeric readers differ only in the key and
 * limits they hand to one shared clamp, so a missing or mistyped value needs no handling by the
 * caller.
 */
#include "modules/core/scenario/data/SavedLevel.hpp"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

const nlohmann::json* field(const nlohmann::json& level, const char* key) {
    if (!level.is_object()) return nullptr;
    const auto it = level.find(key);
    return it == level.end() ? nullptr : &*it;
}

} // namespace

bool SavedLevel::flag(const nlohmann::json& level, const char* key) {
    const nlohmann::json* v = field(level, key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    return false;
}

int32_t SavedLevel::bounded(const nlohmann::json& level, const char* key, int32_t low, int32_t high) {
    const nlohmann::json* v = field(level, key);
    if (!v || !v->is_number()) return 0;
    // Compared as a real: a 64-bit or huge value must clamp, never wrap round.
    const double n = v->is_number_unsigned()  ? static_cast<double>(v->get<uint64_t>())
                     : v->is_number_integer() ? static_cast<double>(v->get<int64_t>())
                                              : v->get<double>();
    // NaN would fail both limit checks below and reach the cast, which is undefined for it.
    if (std::isnan(n)) return 0;
    if (n <= low) return low;
    if (n >= high) return high;
    // The limits are settled before the cast, so it cannot overflow: with 0 to 3, 2.9 gives 2, 7
    // gives 3 and -5 gives 0.
    return static_cast<int32_t>(std::trunc(n));
}

int32_t SavedLevel::count(const nlohmann::json& level, const char* key) {
    return bounded(level, key, 0, std::numeric_limits<int32_t>::max());
}

int32_t SavedLevel::stars(const nlohmann::json& level) { return bounded(level, "stars", 0, MAX_STARS); }

int32_t SavedLevel::hardness(const nlohmann::json& level) { return bounded(level, "hardness", 0, MAX_HARDNESS); }

} // namespace velmora
