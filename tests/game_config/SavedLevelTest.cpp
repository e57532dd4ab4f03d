/*
 * Checks that damaged or odd saved levels load as values the game can show. One table pairs a bad
 * JSON value with the number expected after loading, and two tests use it. The first loads each
 * value into a level record; the second saves the whole table as one profile list and compares the
 * profile's summary with the records loaded from that list. A new case is therefore tested by
 * both, and one that is not a win also changes the count at the end.
 */
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/data/SavedLevel.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "platform/store/LocalStore.hpp"

namespace velmora::test {
namespace {

constexpr int32_t MAX = std::numeric_limits<int32_t>::max();

// One saved level object whose `key` holds `saved`, and what the level record must load.
struct BadValue {
    const char* what;
    const char* key;
    nlohmann::json saved;
    int32_t loaded; // flags as 0 / 1
};

// Reads the field back through data(), so the key is the same one used for saving. Flags come out
// as 0 or 1 to fit the table's single number column.
int32_t loadedField(const ScenarioVO& level, const std::string& key) {
    const nlohmann::json v = level.data()[key];
    return v.is_boolean() ? (v.get<bool>() ? 1 : 0) : v.get<int32_t>();
}

const std::vector<BadValue>& badValues() {
    // Stars are held within 0 to 3, difficulty within 0 to 2 and the other numbers within 0 to the
    // 32-bit maximum. A value of the wrong type gives 0, except that a flag takes any nonzero
    // number as true, so -1 opens a level.
    static const std::vector<BadValue> cases = {
        {"stars at the 32-bit limit", "stars", MAX, 3},
        {"stars 99", "stars", 99, 3},
        {"negative stars", "stars", -2, 0},
        {"fractional stars", "stars", 2.7, 2},
        {"stars past 64 bits", "stars", 1e300, 3},
        {"stars as text", "stars", "3", 0},
        {"stars as a flag", "stars", true, 0},
        {"kills past 32 bits", "kill", 1e12, MAX},
        {"kills past 64 bits", "kill", std::numeric_limits<uint64_t>::max(), MAX},
        {"negative losses", "loss", -5, 0},
        {"negative time", "time", -1, 0},
        {"most negative time", "time", std::numeric_limits<int64_t>::min(), 0},
        {"winning time past 32 bits", "winTime", 9e18, MAX},
        {"difficulty 7", "hardness", 7, 2},
        {"negative difficulty", "hardness", -3, 0},
        {"difficulty as a list", "hardness", nlohmann::json::array({1}), 0},
        {"win as 1", "win", 1, 1},
        {"win as 0", "win", 0, 0},
        {"win as text", "win", "yes", 0},
        {"win as an object", "win", nlohmann::json::object(), 0},
        {"open as -1", "open", -1, 1},
        {"open as text", "open", "true", 0},
        {"open as null", "open", nullptr, 0},
    };
    return cases;
}

TEST(SavedLevel, BadValuesLoadAsTheNearestSoundOnes) {
    ScenarioVO level;
    level.id = 4;
    for (const BadValue& c : badValues()) {
        SCOPED_TRACE(c.what);
        // The other keys hold sound, nonzero values, so each case differs from a normal save in
        // one field.
        nlohmann::json saved = {{"id", 4}, {"win", true}, {"open", true}, {"stars", 1}, {"hardness", 1}};
        saved[c.key] = c.saved;
        level.update(saved);
        EXPECT_EQ(loadedField(level, c.key), c.loaded);
        // The level select shows stars + 1 as a frame: sound for every value that loads.
        EXPECT_GE(level.stars, 0);
        EXPECT_LE(level.stars, SavedLevel::MAX_STARS);
    }
}

class SavedSlotSummary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test runs going on at the same time out of each other's
        // files.
        dir = std::filesystem::temp_directory_path() / ("velmora-saved-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        platform::LocalStore::setDirectory(dir.string());
        // Asked for after the directory is set, so that an instance first created here starts with
        // the temporary one.
        ProfileData::ins();
    }
    void TearDown() override {
        // The store is pointed elsewhere before its directory is deleted.
        platform::LocalStore::setDirectory(platform::LocalStore::defaultDirectory());
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// The profile screen's summary and the level records loaded from the same list agree on what is
// won and on its stars, however odd the list.
TEST_F(SavedSlotSummary, AgreesWithTheLoadedLevelRecords) {
    nlohmann::json list = nlohmann::json::array();
    for (const BadValue& c : badValues()) {
        // Each entry is a win with one star unless its case says otherwise. Of the 23 entries 20
        // are wins: the seven star cases give 3, 3, 0, 2, 3, 0 and 0, the other 13 give one each,
        // and the sum is 24.
        nlohmann::json saved = {{"win", true}, {"stars", 1}};
        saved[c.key] = c.saved;
        list.push_back(saved);
    }
    auto& profiles = ProfileData::ins();
    ASSERT_TRUE(profiles.saveProfile(ProfileData::SCENARIOS, list, 0));
    int32_t wins = 0, stars = 0;
    for (const auto& saved : list) {
        ScenarioVO level;
        level.update(saved);
        if (!level.win) continue;
        ++wins;
        stars += level.stars;
    }
    EXPECT_EQ(profiles.getProfileArr()[0], (ProfileData::SlotSummary{wins, stars}));
    EXPECT_EQ(wins, static_cast<int32_t>(list.size()) - 3) << "win as 0, text or an object is no win";
}

} // namespace
} // namespace velmora::test
