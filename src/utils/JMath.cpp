#include "utils/JMath.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/random/Random.hpp"

namespace velmora {

namespace {
// Conversion that stays defined for values outside int's range.
int toInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}
} // namespace

double JMath::getDegree(double rad) { return rad * 180 / std::numbers::pi; }
double JMath::getRadian(double deg) { return deg * std::numbers::pi / 180; }
double JMath::sinD(double deg) { return std::sin(getRadian(deg)); }
double JMath::cosD(double deg) { return std::cos(getRadian(deg)); }
double JMath::tanD(double deg) { return std::tan(getRadian(deg)); }
double JMath::asinD(double v) { return getDegree(std::asin(v)); }
double JMath::acosD(double v) { return getDegree(std::acos(v)); }
double JMath::atanD(double v) { return getDegree(std::atan(v)); }
double JMath::atanD2(double y, double x) { return getDegree(std::atan2(y, x)); }

double JMath::roundHalfUp(double v) { return std::floor(v + 0.5); }

double JMath::sround(double v, int places) {
    const double scale = std::pow(10.0, places);
    return roundHalfUp(v * scale) / scale;
}

double JMath::drawIndex(double n) { return roundHalfUp((n - 1) * platform::Random::next()); }

int JMath::random(double n) { return toInt(drawIndex(n)); }

int JMath::randomSigned(double n) {
    const bool positive = platform::Random::next() > 0.5;
    const int magnitude = toInt(roundHalfUp((n - 1) * platform::Random::next()));
    return positive ? magnitude : -magnitude;
}

int JMath::getRandomRange(double a, double b) {
    return toInt(std::trunc(drawIndex(std::trunc(b - a)) + a));
}

double JMath::getRandomDot(int i, int f) {
    return getRandomRange(std::pow(10.0, i + f - 1), std::pow(10.0, i + f)) / std::pow(10.0, f);
}

std::vector<int> JMath::getRandomT(double min, double max, int count) {
    std::vector<int> out;
    for (int k = 0; k < count; ++k) out.push_back(getRandomRange(min, max));
    return out;
}

// The index drawn is k in 0..n-1 for n >= 1 and in n-1..0 for n <= 0 (n = trunc(b - a)), and
// the value is trunc(k + a). Consecutive k give consecutive values, except that the two k + a on
// either side of zero both cut to 0, so the values are exactly the integers from the first to
// the last (then held to int's range).
long long JMath::rangeCapacity(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return 1;
    const double n = std::trunc(b - a);
    const double k0 = n >= 1 ? 0 : n - 1;
    const double k1 = n >= 1 ? n - 1 : 0;
    const double first = std::clamp(std::trunc(k0 + a), double(INT_MIN), double(INT_MAX));
    const double last = std::clamp(std::trunc(k1 + a), double(INT_MIN), double(INT_MAX));
    return static_cast<long long>(last - first) + 1;
}

std::vector<int> JMath::getrandomK(double min, double max, int count) {
    std::vector<int> out;
    if (count <= 0) return out;
    const long long wanted = std::min<long long>(count, rangeCapacity(min, max));
    while (static_cast<long long>(out.size()) < wanted) {
        const int v = getRandomRange(min, max);
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    return out;
}

} // namespace velmora
