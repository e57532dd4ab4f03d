/*
 * Exercises array helpers and the seeded random generator beneath them. Ordering and search tests
 * compare whole results with fixed lists, so ties and duplicates are checked by position. Random
 * tests seed the shared generator first, which makes each run repeatable; they then check
 * properties of the outcome rather than one exact order. Because the generator is shared state, a
 * draw added between a seed and its check shifts the values that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/random/ArrayUtil.hpp"
#include "platform/random/Random.hpp"

using namespace platform;

namespace {
struct Item {
    std::string name;
    double weight;
    // Compares both name and weight. The findWhere test needs it to compare a returned item with
    // an expected one.
    bool operator==(const Item&) const = default;
};
double weightOf(const Item& i) { return i.weight; }
std::vector<std::string> names(const std::vector<Item>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.name);
    return out;
}
} // namespace

TEST(ArrayUtilTest, SortOnIsNumericAndStableForTies) {
    std::vector<Item> items = {{"a", 10}, {"b", 2}, {"c", 10}, {"d", 2}, {"e", -1}, {"f", 10}};
    ArrayUtil::sortOn(items, weightOf);
    // The weight 10 occurs at a, c and f and the weight 2 at b and d, so the names within each
    // group show whether ties moved.
    EXPECT_EQ(names(items), (std::vector<std::string>{"e", "b", "d", "a", "c", "f"})) << "10 after 2: by number, not text";
    ArrayUtil::sortOn(items, weightOf, /*descending*/ true);
    // Descending is not the ascending result reversed: that would give f, c, a. The input here is
    // the already sorted list, whose ties still stand in their first order.
    EXPECT_EQ(names(items), (std::vector<std::string>{"a", "c", "f", "b", "d", "e"})) << "ties keep their order";
}

TEST(ArrayUtilTest, ShuffleIsAPermutationAndTheSameForTheSameSeed) {
    std::vector<int> base(50);
    for (int i = 0; i < 50; ++i) base[static_cast<size_t>(i)] = i;
    auto shuffled = [&](uint64_t seed) {
        // Reseeding inside the lambda makes each result depend on its seed alone, not on the
        // shuffles made before it.
        Random::seed(seed);
        auto v = base;
        ArrayUtil::shuffle(v);
        return v;
    };
    const auto a = shuffled(42), b = shuffled(42), c = shuffled(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, base) << "50 elements staying put would be a broken shuffle";
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, base) << "every element once";

    std::vector<int> empty, one = {7};
    ArrayUtil::shuffle(empty);
    ArrayUtil::shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ArrayUtilTest, ShuffleReachesEveryOrder) {
    // Three elements have six orders; a fair Fisher-Yates gives each about a sixth of the time.
    Random::seed(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v = {1, 2, 3};
        ArrayUtil::shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    // 6000 shuffles over six orders give 1000 each on average, with a standard deviation of about
    // 29, so 150 leaves roughly five deviations of room.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, 1000, 150);
}

TEST(ArrayUtilTest, RandomPick) {
    EXPECT_EQ(ArrayUtil::randomPick(std::vector<int>{}), std::nullopt);
    Random::seed(1);
    const std::vector<int> list = {4, 5, 6};
    std::set<int> picked;
    for (int i = 0; i < 200; ++i) {
        auto p = ArrayUtil::randomPick(list);
        ASSERT_TRUE(p);
        picked.insert(*p);
    }
    // With fair picks, the chance that 200 draws miss a given one of the three values is
    // (2/3)^200, so a missing value means it cannot be reached.
    EXPECT_EQ(picked, (std::set<int>{4, 5, 6}));
}

TEST(ArrayUtilTest, RemoveTakesTheFirstOccurrenceOnly) {
    std::vector<int> v = {1, 2, 3, 2};
    EXPECT_TRUE(ArrayUtil::remove(v, 2));
    EXPECT_EQ(v, (std::vector<int>{1, 3, 2}));
    EXPECT_FALSE(ArrayUtil::remove(v, 9));
    EXPECT_EQ(v, (std::vector<int>{1, 3, 2}));
}

TEST(ArrayUtilTest, FindWhereGivesTheFirstMatch) {
    const std::vector<Item> items = {{"a", 1}, {"b", 2}, {"c", 2}};
    // Both b and c weigh 2, so index 1 rather than 2 shows that the search stops at the first
    // match.
    EXPECT_EQ(ArrayUtil::indexWhere(items, weightOf, 2.0), 1);
    EXPECT_EQ(ArrayUtil::findWhere(items, weightOf, 2.0), (Item{"b", 2}));
    EXPECT_EQ(ArrayUtil::findWhere(items, weightOf, 5.0), std::nullopt);
    EXPECT_EQ(ArrayUtil::indexWhere(std::vector<Item>{}, weightOf, 1.0), -1);
}

TEST(RandomTest, InTheHalfOpenUnitRangeAndSeedable) {
    Random::seed(99);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) {
        const double r = Random::next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        first.push_back(r);
    }
    // Going back to the same seed must replay all 1000 values exactly, so they are compared
    // without a tolerance.
    Random::seed(99);
    for (double r : first) ASSERT_EQ(Random::next(), r);
}
