#pragma once
#include <vector>

namespace velmora {

// Angles in degrees, rounding, and integer random numbers. Every draw goes through the
// program's one random source (platform::Random), so a seeded run repeats itself.
class JMath {
public:
    static double getDegree(double rad);
    static double getRadian(double deg);
    static double sinD(double deg);
    static double cosD(double deg);
    static double tanD(double deg);
    static double asinD(double v);
    static double acosD(double v);
    static double atanD(double v);
    static double atanD2(double y, double x);
    // round(v * 10^places) / 10^places, halves going up.
    static double sround(double v, int places);

    // round((n - 1) * r): 0..n-1, the two ends half as likely as the inner values.
    static int random(double n);
    // An integer from -(n - 1) to n - 1; the sign is drawn first.
    static int randomSigned(double n);
    // random(trunc(b - a)) + a, cut toward zero: a..b-1 for integers a < b.
    static int getRandomRange(double a, double b);
    // A real with i digits before the point (the first not 0) and f after; i + f <= 9.
    static double getRandomDot(int i, int f);
    // count draws of getRandomRange(min, max), repeats allowed.
    static std::vector<int> getRandomT(double min, double max, int count);
    // count distinct draws of getRandomRange(min, max) in the order drawn. Asked for more than
    // the range can give, it returns every value the range can give.
    static std::vector<int> getrandomK(double min, double max, int count);
    // How many distinct values getRandomRange(a, b) can give.
    static long long rangeCapacity(double a, double b);

private:
    static double roundHalfUp(double v);
    // round((n - 1) * r) as a real, before any conversion to int.
    static double drawIndex(double n);
};

} // namespace velmora
