/*
 * Holds BattleRecord to three promises: a record survives the trip through JSON text, bad JSON is
 * refused with an exact reason, and seeds are repeatable and distinct. The first two tests start
 * from sample, which sits close to the limits of what fromJson accepts, so small changes to its
 * JSON tip it over. fromJson shows failure both by an empty result and through its error argument,
 * and the tests look at both.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "modules/core/scenario/data/BattleRecord.hpp"

using velmora::BattleRecord;
using Kind = platform::InputEvent::Kind;

namespace {

// The seed is the largest allowed, 9007199254740991. Two inputs share tick 37, which is legal
// because ticks may repeat but not fall.
BattleRecord sample() {
    return {5, 1, BattleRecord::SEED_LIMIT - 1, 900,
            {{0, platform::InputEvent::resize(1280, 800)},
             {0, platform::InputEvent::focus(true)},
             {37, platform::InputEvent::pointer(Kind::PointerDown, 230.5, 575.25)},
             {37, platform::InputEvent::pointer(Kind::PointerUp, 230.5, 575.25)},
             {899, platform::InputEvent::key(Kind::KeyDown, 0x01000016)}}};
}

TEST(BattleRecord, ComesBackFromItsJsonTextAsItWas) {
    const BattleRecord r = sample();
    const auto j = r.toJson();
    EXPECT_EQ(j["difficulty"], "normal");
    std::string error;
    // Going through dump and parse tests the text itself, where a rounded number would show, and
    // not just the object in memory.
    const auto back = BattleRecord::fromJson(nlohmann::json::parse(j.dump()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r);
    const BattleRecord empty{0, 2, 0, 0, {}};
    EXPECT_EQ(BattleRecord::fromJson(nlohmann::json::parse(empty.toJson().dump()), error), empty);
}

TEST(BattleRecord, WhatIsNoRecordIsRefusedWithTheReason) {
    const auto good = sample().toJson();
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        std::string error;
    };
    // In a tick message the lower bound is the tick of the input before and the upper one is ticks
    // itself. With ticks at 898, input 4 at 899 lies outside 37 to 898; input 3 moved to 36 falls
    // below the 37 of input 2. Inputs are numbered from 0.
    const std::vector<Case> cases = {
        {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }, "a battle record must be an object"},
        {"no level", [](nlohmann::json& j) { j.erase("level"); }, "\"level\" must be a whole number from 0 to 2147483647"},
        {"a negative level", [](nlohmann::json& j) { j["level"] = -1; }, "\"level\" must be a whole number from 0 to 2147483647"},
        {"a fourth difficulty", [](nlohmann::json& j) { j["hardness"] = 3; }, "\"hardness\" must be a whole number from 0 to 2"},
        {"a seed no JSON reader holds", [](nlohmann::json& j) { j["seed"] = BattleRecord::SEED_LIMIT; },
         "\"seed\" must be a whole number from 0 to 9007199254740991"},
        {"a seed as text", [](nlohmann::json& j) { j["seed"] = "12"; }, "\"seed\" must be a whole number from 0 to 9007199254740991"},
        {"no inputs", [](nlohmann::json& j) { j.erase("inputs"); }, "\"inputs\" must be a list"},
        {"an input after the last tick", [](nlohmann::json& j) { j["ticks"] = 898; },
         "input 4: \"tick\" must be a whole number from 37 to 898 (ticks run in order, up to \"ticks\")"},
        {"inputs out of order", [](nlohmann::json& j) { j["inputs"][3]["tick"] = 36; },
         "input 3: \"tick\" must be a whole number from 37 to 900 (ticks run in order, up to \"ticks\")"},
        {"an input that is none", [](nlohmann::json& j) { j["inputs"][1]["type"] = "sneeze"; },
         "input 1: no input has the type \"sneeze\""},
        {"an input that is no object", [](nlohmann::json& j) { j["inputs"][2] = 5; }, "input 2: not an object"},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy, so the changes do not add up.
        nlohmann::json j = good;
        c.spoil(j);
        std::string error;
        EXPECT_FALSE(BattleRecord::fromJson(j, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

// A run's battles: one seed for each level and difficulty, whatever else the run did.
TEST(BattleRecord, EachLevelAndDifficultyOfARunHasItsOwnSeed) {
    std::set<uint64_t> seen;
    // The runs include both ends of the 64-bit range, whose seeds must still come out below
    // SEED_LIMIT.
    for (uint64_t run : {0ULL, 1ULL, 7ULL, 0xFFFFFFFFFFFFFFFFULL})
        for (int32_t level = 0; level < 27; ++level)
            for (int32_t hardness = 0; hardness < 3; ++hardness) {
                const uint64_t s = BattleRecord::seedFor(run, level, hardness);
                EXPECT_LT(s, BattleRecord::SEED_LIMIT);
                EXPECT_EQ(s, BattleRecord::seedFor(run, level, hardness));
                seen.insert(s);
            }
    // That is 324 seeds; a repeated one would leave the set smaller.
    EXPECT_EQ(seen.size(), 4u * 27 * 3) << "no two battles share a seed";
}

} // namespace
