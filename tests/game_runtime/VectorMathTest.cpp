/*
 * Checks the 2D vector and the maths helpers, mostly through tables that pair an operation with
 * its expected result. Angles are in degrees, and the edge cases pin down zero vectors, division
 * by zero and cosines that rounding pushes past 1. The random tests seed the shared generator
 * first, so a run can be repeated, and then check ranges, shares and distinct values. Several
 * helpers have odd results at the ends of their range, and these are fixed here as behaviour
 * callers can meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>

#include "platform/random/Random.hpp"
#include "utils/JMath.hpp"
#include "utils/Vector2D.hpp"

using velmora::JMath;
using velmora::Vector2D;

namespace {

// Slack for results that pass through sines, cosines and roots; results expected to be exact are
// compared without it.
constexpr double kEps = 1e-9;

// A zero vector has angle 0, so giving it a length points it along x, while giving it an angle
// changes nothing. Truncating (3, 4), of length 5, to 3 scales it by 3/5 to (1.8, 2.4). Reflecting
// (1, -1) on normal (0, 1) takes away twice the dot product of -1 along that normal, giving (1,
// 1).
TEST(Vector2DTest, OperationsTable) {
    const struct {
        const char* what;
        Vector2D start;
        std::function<void(Vector2D&)> op;
        Vector2D expected;
    } cases[] = {
        {"length of zero set to 5", {0, 0}, [](Vector2D& v) { v.setLength(5); }, {5, 0}},
        {"length scales", {3, 4}, [](Vector2D& v) { v.setLength(10); }, {6, 8}},
        {"angle of zero set to 90", {0, 0}, [](Vector2D& v) { v.setAngle(90); }, {0, 0}},
        {"angle keeps length", {2, 0}, [](Vector2D& v) { v.setAngle(90); }, {0, 2}},
        {"truncate longer", {3, 4}, [](Vector2D& v) { v.truncate(3); }, {1.8, 2.4}},
        {"truncate shorter", {1, 1}, [](Vector2D& v) { v.truncate(3); }, {1, 1}},
        {"rotate 90 turns x onto y", {1, 0}, [](Vector2D& v) { v.rotate(90); }, {0, 1}},
        {"rotate -90", {0, 1}, [](Vector2D& v) { v.rotate(-90); }, {1, 0}},
        {"add", {1, 2}, [](Vector2D& v) { v.add({3, -5}); }, {4, -3}},
        {"sub", {1, 2}, [](Vector2D& v) { v.sub({3, -5}); }, {-2, 7}},
        {"multiply", {1, -2}, [](Vector2D& v) { v.multiply(-3); }, {-3, 6}},
        {"divide", {3, -6}, [](Vector2D& v) { v.divide(3); }, {1, -2}},
        {"reverse", {3, -6}, [](Vector2D& v) { v.reverse(); }, {-3, 6}},
        {"reset", {3, -6}, [](Vector2D& v) { v.reset(7, 8); }, {7, 8}},
        {"reflex on y normal", {1, -1}, [](Vector2D& v) { v = v.getReflex({0, 1}); }, {1, 1}},
        {"normal", {2, 3}, [](Vector2D& v) { v = v.normal(); }, {-3, 2}},
    };
    for (const auto& c : cases) {
        Vector2D v = c.start;
        // Operations that return a new vector are assigned back to v inside their lambda, so one
        // loop can check both kinds.
        c.op(v);
        EXPECT_NEAR(v.x, c.expected.x, kEps) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, kEps) << c.what;
    }
}

TEST(Vector2DTest, ScalarResultsTable) {
    // The cross product is 1 * 4 - 2 * 3 = -2. Angles run up to 180 and are negative for negative
    // y. A parallel vector counts as sign 1, not 0.
    const struct {
        const char* what;
        double value;
        double expected;
    } cases[] = {
        {"angle (0,-1)", Vector2D(0, -1).angle(), -90},
        {"angle (-1,0)", Vector2D(-1, 0).angle(), 180},
        {"angle (0,0)", Vector2D(0, 0).angle(), 0},
        {"length", Vector2D(3, 4).length(), 5},
        {"dot", Vector2D(1, 2).dotProd({3, 4}), 11},
        {"cross", Vector2D(1, 2).crossProd({3, 4}), -2},
        {"angleBetween", Vector2D(1, 0).angleBetween({0, 5}), 90},
        {"angleBetween opposite", Vector2D(1, 0).angleBetween({-2, 0}), 180},
        {"distance", Vector2D(1, 1).distanceBetween({4, 5}), 5},
        {"sign against (0,1)", double(Vector2D(1, 0).sign({0, 1})), 1},
        {"sign against (0,-1)", double(Vector2D(1, 0).sign({0, -1})), -1},
        {"sign against parallel", double(Vector2D(1, 0).sign({2, 0})), 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, kEps) << c.what;
    // A zero vector has no direction; the result is NaN, which equals nothing and so needs isnan.
    EXPECT_TRUE(std::isnan(Vector2D(0, 0).angleBetween({1, 0})));
    // Parallel vectors whose cosine rounds to just above 1 still make angle 0 (and 180).
    EXPECT_EQ(Vector2D(0.1, 0.37).angleBetween({0.13, 0.481}), 0);
    // The arc cosine of a value beyond 1 or -1 is NaN, which would fail both of these exact
    // comparisons.
    EXPECT_EQ(Vector2D(0.1, 0.37).angleBetween({-0.13, -0.481}), 180);
    EXPECT_TRUE(Vector2D(1, 0).isPerpTo({0, 3}));
    // Perpendicular means a dot product of exactly 0: here it is 1e-9, and that is already too
    // much.
    EXPECT_FALSE(Vector2D(1, 0).isPerpTo({1e-9, 3}));
    // Division by zero follows floating-point rules: 1/0 is infinite and 0/0 is NaN. Callers get
    // no exception and no fallback value.
    EXPECT_TRUE(std::isinf(Vector2D(1, 0).divideNew(0).x));
    EXPECT_TRUE(std::isnan(Vector2D(0, 0).divideNew(0).y));
}

TEST(Vector2DTest, NewVariantsLeaveTheVectorAlone) {
    // Being const, v also proves that these variants can be called on a vector that must not
    // change.
    const Vector2D v(1, 2);
    EXPECT_TRUE(v.addNew({1, 1}).equals({2, 3}));
    EXPECT_TRUE(v.subNew({1, 1}).equals({0, 1}));
    EXPECT_TRUE(v.multiplyNew(2).equals({2, 4}));
    EXPECT_TRUE(v.divideNew(2).equals({0.5, 1}));
    // Needs the slack, as pi has no exact double and the turned vector may be off by a tiny
    // amount.
    EXPECT_NEAR(v.rotateNew(180).x, -1, kEps);
    EXPECT_TRUE(v.equals({1, 2}));
    Vector2D c = v.clone();
    c.x = 9;
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(c.y, 2);
}

TEST(Vector2DTest, ToStringRoundsToThreeDecimalsInShortestForm) {
    EXPECT_EQ(Vector2D(1, 2.5).toString(), "(1, 2.5)");
    EXPECT_EQ(Vector2D(1.0 / 3, -2.0 / 3).toString(), "(0.333, -0.667)");
    EXPECT_EQ(Vector2D(0.0004, 2).toString(), "(0, 2)");
    // A small negative rounds to plain 0 without a minus sign, and the half in 0.0005 goes up to
    // 0.001.
    EXPECT_EQ(Vector2D(-0.0004, 0.0005).toString(), "(0, 0.001)");
    EXPECT_EQ(Vector2D(123456, -7).toString(), "(123456, -7)");
}

TEST(JMathTest, AnglesAndRounding) {
    EXPECT_NEAR(JMath::getDegree(std::numbers::pi), 180, kEps);
    EXPECT_NEAR(JMath::getRadian(90), std::numbers::pi / 2, kEps);
    EXPECT_NEAR(JMath::sinD(30), 0.5, kEps);
    EXPECT_NEAR(JMath::cosD(60), 0.5, kEps);
    EXPECT_NEAR(JMath::tanD(45), 1, kEps);
    EXPECT_NEAR(JMath::asinD(1), 90, kEps);
    EXPECT_NEAR(JMath::acosD(0), 90, kEps);
    EXPECT_NEAR(JMath::atanD(1), 45, kEps);
    // With both arguments negative the angle lies in the third quadrant; the plain arc tangent of
    // their ratio, 1, would give 45.
    EXPECT_NEAR(JMath::atanD2(-1, -1), -135, kEps);
    EXPECT_EQ(JMath::sround(2.5, 0), 3);
    EXPECT_EQ(JMath::sround(-2.5, 0), -2); // halves go up
    // The second argument is the number of decimals kept.
    EXPECT_DOUBLE_EQ(JMath::sround(1.23456, 2), 1.23);
}

TEST(JMathTest, RandomRangesStayInsideTheirBounds) {
    platform::Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is left out, for whole angles as well: -180 to 180 gives at most 179.
        const int v = JMath::getRandomRange(10000, 50000);
        ASSERT_GE(v, 10000);
        ASSERT_LT(v, 50000);
        const int angle = JMath::getRandomRange(-180, 180);
        ASSERT_GE(angle, -180);
        ASSERT_LE(angle, 179);
        seen.insert(JMath::random(3));
        EXPECT_EQ(JMath::random(1), 0);
        // An argument of 0 can give -1, so a result used as an index needs a check for an empty
        // list first.
        const int z = JMath::random(0);
        ASSERT_TRUE(z == 0 || z == -1);
        const int s = JMath::randomSigned(4);
        ASSERT_GE(s, -3);
        ASSERT_LE(s, 3);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    for (int i = 0; i < 200; ++i) {
        // Two digits before the point put the value in 10 to below 100. Three after it make the
        // value times 1000 whole, apart from rounding error.
        const double dot = JMath::getRandomDot(2, 3);
        ASSERT_GE(dot, 10.0);
        ASSERT_LT(dot, 100.0);
        ASSERT_NEAR(dot * 1000, std::round(dot * 1000), 1e-6);
    }
}

TEST(JMathTest, EndValuesOfRandomAreHalfAsLikely) {
    platform::Random::seed(11);
    int counts[3] = {0, 0, 0};
    const int n = 60000;
    // Such shares arise when an even draw over 0 to 2 is rounded: below 0.5 goes to 0, from 0.5 to
    // 1.5 goes to 1, the rest to 2. With 60000 draws a share strays by about 0.002, so the slack
    // of 0.02 is wide.
    for (int i = 0; i < n; ++i) ++counts[JMath::random(3)];
    // Expected shares 1/4, 1/2, 1/4.
    EXPECT_NEAR(counts[0] / double(n), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / double(n), 0.5, 0.02);
    EXPECT_NEAR(counts[2] / double(n), 0.25, 0.02);
}

TEST(JMathTest, SameSeedGivesTheSameDraws) {
    platform::Random::seed(99);
    auto first = JMath::getRandomT(0, 1000, 20);
    // Seeding again starts the same sequence over; without it the second list would carry on from
    // where the first ended.
    platform::Random::seed(99);
    EXPECT_EQ(JMath::getRandomT(0, 1000, 20), first);
    EXPECT_EQ(first.size(), 20u);
}

TEST(JMathTest, GetrandomKGivesDistinctValuesAndNeverHangs) {
    platform::Random::seed(3);
    // Asks for as many values as the range holds, so each of 0 to 4 must turn up once. The order
    // is random, hence the sort.
    auto all = JMath::getrandomK(0, 5, 5);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4}));

    auto some = JMath::getrandomK(100, 200, 30);
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 30u);

    // Asking for more than the range holds returns all it can.
    auto capped = JMath::getrandomK(0, 3, 10);
    std::sort(capped.begin(), capped.end());
    EXPECT_EQ(capped, (std::vector<int>{0, 1, 2}));
    // A fractional lower bound folds -0.5 and 0.5 onto 0: four values, not five.
    auto folded = JMath::getrandomK(-2.5, 2.5, 10);
    // The candidates -2.5, -1.5, -0.5, 0.5 and 1.5 lose their fractions towards zero and become
    // -2, -1, 0, 0 and 1.
    std::sort(folded.begin(), folded.end());
    EXPECT_EQ(folded, (std::vector<int>{-2, -1, 0, 1}));
    // Three are asked for but two can be reached, so the call has to stop short and not wait for a
    // third.
    EXPECT_EQ(JMath::getrandomK(5, 5, 3).size(), 2u); // random(0) gives 0 or -1
    EXPECT_EQ(JMath::getrandomK(3e9, 3e9 + 10, 4).size(), 1u); // all cut to int's limit
    EXPECT_TRUE(JMath::getrandomK(0, 10, 0).empty());
}

} // namespace
