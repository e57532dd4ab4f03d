#include "platform/tween/Easing.hpp"

#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr double BACK = 1.70158;            // overshoot of about 10 %
constexpr double ELASTIC_PERIOD = 0.3;      // of the whole run
constexpr double TWO_PI = 2 * std::numbers::pi;

// The curves' formulas meet 0 and 1 only up to rounding (elastic not even that); the ends are
// pinned so that a finished tween sits exactly on its end value.
template <class F>
double pinned(double t, F f) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return f(t);
}
} // namespace

double Easing::linear(double t) { return pinned(t, [](double u) { return u; }); }
double Easing::quadIn(double t) { return pinned(t, [](double u) { return u * u; }); }
double Easing::quadOut(double t) { return pinned(t, [](double u) { return u * (2 - u); }); }
double Easing::quadInOut(double t) {
    return pinned(t, [](double u) { return u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u); });
}

double Easing::backIn(double t) { return pinned(t, [](double u) { return u * u * ((BACK + 1) * u - BACK); }); }
double Easing::backOut(double t) { return 1 - backIn(1 - t); }
double Easing::backInOut(double t) {
    return pinned(t, [](double u) { return u < 0.5 ? backIn(2 * u) / 2 : 0.5 + backOut(2 * u - 1) / 2; });
}

double Easing::elasticOut(double t) {
    return pinned(t, [](double u) {
        const double shift = ELASTIC_PERIOD / 4; // amplitude 1: the wave starts at its crest
        return std::pow(2, -10 * u) * std::sin((u - shift) * TWO_PI / ELASTIC_PERIOD) + 1;
    });
}
double Easing::elasticIn(double t) { return 1 - elasticOut(1 - t); }
double Easing::elasticInOut(double t) {
    return pinned(t, [](double u) { return u < 0.5 ? elasticIn(2 * u) / 2 : 0.5 + elasticOut(2 * u - 1) / 2; });
}

double Easing::bounceOut(double t) {
    return pinned(t, [](double u) {
        constexpr double k = 7.5625;
        if (u < 1 / 2.75) return k * u * u;
        if (u < 2 / 2.75) {
            u -= 1.5 / 2.75;
            return k * u * u + 0.75;
        }
        if (u < 2.5 / 2.75) {
            u -= 2.25 / 2.75;
            return k * u * u + 0.9375;
        }
        u -= 2.625 / 2.75;
        return k * u * u + 0.984375;
    });
}
double Easing::bounceIn(double t) { return 1 - bounceOut(1 - t); }
double Easing::bounceInOut(double t) {
    return pinned(t, [](double u) { return u < 0.5 ? bounceIn(2 * u) / 2 : 0.5 + bounceOut(2 * u - 1) / 2; });
}

} // namespace platform
