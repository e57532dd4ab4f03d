#include "utils/TimeUtil.hpp"

#include <cmath>
#include <cstdio>

namespace velmora {

namespace {
std::string twoDigits(double part) {
    if (!std::isfinite(part)) part = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f", part);
    std::string text = buf;
    return part < 10 ? "0" + text : text;
}
} // namespace

std::string TimeUtil::formatAsTimeCode(double s) {
    // An infinite count of seconds has no time code either; treating it like NaN keeps every
    // part a plain number.
    if (!std::isfinite(s)) s = NAN;
    const double hours = std::floor(s / 3600);
    const double minutes = std::floor(std::fmod(s, 3600) / 60);
    const double secs = std::floor(std::fmod(std::fmod(s, 3600), 60));
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

} // namespace velmora
