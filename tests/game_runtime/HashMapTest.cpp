/*
 * Pins down the map's lookup rules: a stored null or empty std::any reads as absent, a missing key
 * yields an empty value, and shared pointer keys match by identity while doubles match by value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "utils/HashMap.hpp"

using velmora::HashMap;

TEST(HashMapTest, NoneValuesCountAsAbsentAndMissingKeysGiveNone) {
    HashMap<std::string> map;
    EXPECT_FALSE(map.get("missing").has_value());
    map.put("a", 1);
    map.put("none", std::any());
    EXPECT_TRUE(map.has("a"));
    EXPECT_FALSE(map.has("none"));
    EXPECT_FALSE(map.has("missing"));
    map.add("a", std::string("two")); // replaces like put
    EXPECT_EQ(std::any_cast<std::string>(map.get("a")), "two");
    map.remove("a");
    // The key is already gone here, so a second remove must pass quietly.
    map.remove("a");
    EXPECT_FALSE(map.has("a"));

    HashMap<std::string, std::shared_ptr<int>> pointers;
    pointers.put("null", nullptr);
    EXPECT_FALSE(pointers.has("null"));
    EXPECT_EQ(pointers.get("nothing"), nullptr);
}

TEST(HashMapTest, ObjectKeysCompareByIdentityAndNumbersByValue) {
    auto k1 = std::make_shared<int>(5), k2 = std::make_shared<int>(5);
    HashMap<std::shared_ptr<int>, int> byObject;
    byObject.put(k1, 1);
    EXPECT_TRUE(byObject.has(k1));
    EXPECT_FALSE(byObject.has(k2));
    std::weak_ptr<int> weak = k1;
    k1.reset();
    EXPECT_FALSE(weak.expired()); // keys are held strongly

    HashMap<double, int> byNumber;
    byNumber.put(0.5, 1);
    // 1.0 / 2 gives exactly the double 0.5, so the computed key finds the entry.
    EXPECT_EQ(byNumber.get(1.0 / 2), 1);
}
