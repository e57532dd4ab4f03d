/*
 * Handles the special values first, then lets to_chars find the shortest digits.
 */
#include "utils/NumberText.hpp"

#include <charconv>
#include <cmath>

namespace velmora {

std::string numberText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0"; // also for -0
    char buf[64];
    // Exponent form wins when shorter: 100000 gives 1e+05.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

} // namespace velmora
