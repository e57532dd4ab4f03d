/*
 * Checks how the per-slot records reach the store file and come back: values go under one key per
 * slot and name, in a single JSON file that is read back or compared byte for byte. A save on its
 * own is written at once, while saveTogether() gathers several into one write. Failures are
 * brought about by a writer put in place of the real one or by a directory that can't be made, and
 * a refused save must leave file and memory agreeing. A call that names no slot works on the
 * current one, so earlier calls and settings of order matter to it.
 */
#include "ScreensFixture.hpp"

#include <cerrno>

#include "utils/Cookie.hpp"

namespace velmora::screens_test {
namespace {

using Summary = ProfileData::SlotSummary;

// Level objects of the saved shape: the first `won` levels won, each with `stars` stars.
nlohmann::json savedLevels(int won, int stars, int total = 27) {
    nlohmann::json list = nlohmann::json::array();
    // savedLevels(5, 2) wins levels 0 to 4 and opens 5 as well, for 10 stars in all; with won
    // equal to total there is no extra level to open.
    for (int id = 0; id < total; ++id)
        list.push_back({{"id", id}, {"win", id < won}, {"winTime", 0}, {"open", id <= won}, {"hardness", 2},
                        {"kill", 0}, {"loss", 0}, {"time", 0}, {"stars", id < won ? stars : 0}});
    return list;
}

std::string fileBytes(const std::filesystem::path& p) {
    // Raw bytes, so that even a rewrite with the same meaning would be noticed. A file that can't
    // be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProfileStoreTest : public ScreensTest {};

TEST_F(ProfileStoreTest, EmptyStoreSummarisesEverySlotAsEmptyAndLeavesSlotTwoCurrent) {
    auto& profiles = ProfileData::ins();
    EXPECT_EQ(Cookie::fileName, "Tarnwick");
    EXPECT_EQ(profiles.getProfileArr(), (std::vector<Summary>{{0, 0}, {0, 0}, {0, 0}}));
    // Reading the summaries leaves the last slot current, so code that goes on to save without
    // naming a slot has to set order first.
    EXPECT_EQ(profiles.order, 2);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(profiles.getProfile("scenarios", slot).is_null());
}

TEST_F(ProfileStoreTest, SaveGoesUnderTheSlotsOwnKeyAndSurvivesAReopen) {
    auto& profiles = ProfileData::ins();
    ASSERT_TRUE(profiles.saveProfile("scenarios", savedLevels(1, 3), 0));
    ASSERT_TRUE(profiles.saveProfile("scenarios", savedLevels(5, 2), 1));

    const auto file = storeFile();
    ASSERT_TRUE(file.is_object());
    ASSERT_TRUE(file.contains("cookie"));
    EXPECT_EQ(file["cookie"]["key_profile0scenarios"], savedLevels(1, 3));
    EXPECT_EQ(file["cookie"]["key_profile1scenarios"], savedLevels(5, 2));
    EXPECT_FALSE(file["cookie"].contains("key_profile2scenarios"));

    // A new run reads the file again.
    platform::LocalStore::setDirectory(storeDir.string() + "/elsewhere");
    platform::LocalStore::setDirectory(storeDir.string());
    EXPECT_EQ(profiles.getProfile("scenarios", 1), savedLevels(5, 2));
    EXPECT_EQ(profiles.getProfileArr(), (std::vector<Summary>{{1, 3}, {5, 10}, {0, 0}}));
}

TEST_F(ProfileStoreTest, AResultInOneSlotChangesOnlyThatSlotsKey) {
    auto& profiles = ProfileData::ins();
    ASSERT_TRUE(profiles.saveProfile("scenarios", savedLevels(2, 1), 0));
    ASSERT_TRUE(profiles.saveProfile("scenarios", savedLevels(3, 1), 2));
    const auto before = storeFile()["cookie"];
    // The save below names no slot, so order alone sends it to slot 1.
    profiles.order = 1;
    ASSERT_TRUE(profiles.saveProfile("scenarios", savedLevels(4, 3)));
    const auto after = storeFile()["cookie"];
    EXPECT_EQ(after["key_profile0scenarios"], before["key_profile0scenarios"]);
    EXPECT_EQ(after["key_profile2scenarios"], before["key_profile2scenarios"]);
    EXPECT_EQ(after["key_profile1scenarios"], savedLevels(4, 3));
}

TEST_F(ProfileStoreTest, DeletingASlotWritesNullThatReadsBackAsAbsent) {
    auto& profiles = ProfileData::ins();
    ASSERT_TRUE(profiles.saveProfile("scenarios", savedLevels(4, 2), 2));
    ASSERT_TRUE(profiles.saveProfile("playData", {{"name", "Guest"}}, 2));
    // Deletion works on one key: emptying a slot takes a call for each of its names.
    ASSERT_TRUE(profiles.delProfile("scenarios", 2));
    EXPECT_EQ(profiles.order, 2);
    const auto file = storeFile();
    ASSERT_TRUE(file["cookie"].contains("key_profile2scenarios"));
    EXPECT_TRUE(file["cookie"]["key_profile2scenarios"].is_null());
    // Cookie is asked without the key_ prefix that the file shows, and counts a null value as
    // absent.
    EXPECT_FALSE(Cookie::contains("profile2scenarios"));
    EXPECT_TRUE(profiles.getProfile("scenarios", 2).is_null());
    EXPECT_EQ(profiles.getProfileArr()[2], (Summary{0, 0}));
    // The slot's other keys stay.
    EXPECT_EQ(profiles.getProfile("playData", 2), (nlohmann::json{{"name", "Guest"}}));
}

TEST_F(ProfileStoreTest, AFailedWriteReturnsFalseAndLeavesTheOldFileAndValueWhole) {
    auto& profiles = ProfileData::ins();
    ASSERT_TRUE(profiles.saveProfile("scenarios", savedLevels(3, 2), 0));
    const auto path = storeDir / "Tarnwick.json";
    const std::string before = fileBytes(path);

    struct Case {
        const char* what;
        // Takes the place of write(2) and follows its contract: the number of bytes taken, or -1
        // with the reason in errno.
        platform::LocalStore::Writer writer;
    };
    const std::vector<Case> cases = {
        {"disk full at once", [](int, const void*, size_t) -> ssize_t {
             errno = ENOSPC;
             return -1;
         }},
        {"disk full midway", [](int fd, const void* data, size_t size) -> ssize_t {
             // Takes 8 bytes a call until no more than 8 are left, then fails: of 20 bytes it
             // takes 8 and 8 and refuses the last 4. A caller has to go on after a short write to
             // get there, and by then nearly all of the new data is already out.
             if (size > 8) return ::write(fd, data, 8);
             errno = ENOSPC;
             return -1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LocalStore::setWriter(c.writer);
        EXPECT_FALSE(profiles.saveProfile("scenarios", savedLevels(9, 3), 0));
        EXPECT_FALSE(profiles.delProfile("scenarios", 0));
        platform::LocalStore::setWriter(nullptr);
        EXPECT_EQ(fileBytes(path), before);
        // Memory agrees with the disk: the old value is still what reads back.
        EXPECT_EQ(profiles.getProfile("scenarios", 0), savedLevels(3, 2));
    }
    // No leftovers of the failed writes beside the store.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(storeDir)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    // The next good write takes only what it was given.
    ASSERT_TRUE(profiles.saveProfile("carry", {1, -1, -1, -1}, 0));
    // Had a refused value stayed in memory, this save of another key would have carried it to
    // disk.
    EXPECT_EQ(storeFile()["cookie"]["key_profile0scenarios"], savedLevels(3, 2));
}

// The saves after a battle (levels, medals, player record) go out in one write: all or none,
// and a refused write is told once.
TEST_F(ProfileStoreTest, SavesMadeTogetherAreOneWriteAllOrNone) {
    auto& profiles = ProfileData::ins();
    ASSERT_TRUE(profiles.saveProfile("scenarios", savedLevels(2, 1), 1));
    const auto before = storeFile();
    std::vector<std::string> told;
    // The reporter refers to the local list of paths, so it is cleared again before the test
    // returns.
    ProfileData::setFailureReporter([&](const std::string& path, const std::string&) { told.push_back(path); });
    int writes = 0;
    struct Case { const char* what; bool fails; };
    // The refused round comes first because its checks compare with the earlier copy of the store,
    // which the good round makes out of date.
    for (const Case c : {Case{"a refused write", true}, Case{"a good write", false}}) {
        SCOPED_TRACE(c.what);
        writes = 0;
        platform::LocalStore::setWriter([&, fails = c.fails](int fd, const void* data, size_t size) -> ssize_t {
            ++writes;
            if (!fails) return ::write(fd, data, size);
            errno = ENOSPC;
            return -1;
        });
        // The saves inside return true even in the round whose write fails, since nothing is
        // written until the block ends. Only the result of the outer saveTogether() tells whether
        // the data is on disk.
        const bool ok = profiles.saveTogether([&] {
            // No slot is named; the checks below look in slot 1, the one that the calls before
            // this named.
            EXPECT_TRUE(profiles.saveProfile("scenarios", savedLevels(5, 3)));
            EXPECT_TRUE(profiles.saveProfile("medals", {{{"cfID", 0}, {"open", true}}}));
            profiles.saveTogether([&] { profiles.saveProfile("feats", {{"sce", 5}}); }); // nested: no write of its own
        });
        platform::LocalStore::setWriter(nullptr);
        EXPECT_EQ(ok, !c.fails);
        EXPECT_EQ(writes, 1) << "one write for the three keys";
        if (c.fails) {
            EXPECT_EQ(storeFile(), before) << "nothing reached the disk";
            EXPECT_EQ(profiles.getProfile("scenarios", 1), savedLevels(2, 1)) << "memory agrees with the disk";
            EXPECT_TRUE(profiles.getProfile("medals", 1).is_null());
            EXPECT_TRUE(profiles.getProfile("feats", 1).is_null());
            EXPECT_EQ(told.size(), 1u) << "told once";
        } else {
            const auto cookie = storeFile()["cookie"];
            EXPECT_EQ(cookie["key_profile1scenarios"], savedLevels(5, 3));
            EXPECT_TRUE(cookie["key_profile1medals"].is_array());
            EXPECT_EQ(cookie["key_profile1feats"]["sce"], 5);
        }
    }
    ProfileData::setFailureReporter(nullptr);
}

TEST_F(ProfileStoreTest, AStoreThatCannotBeWrittenAtAllFailsQuietly) {
    // The store's directory would have to be made inside a plain file.
    const auto blocker = storeDir / "file";
    std::ofstream(blocker) << "x";
    // A plain file in the middle of the path stops directory creation for any user, where missing
    // permissions would not stop root.
    platform::LocalStore::setDirectory((blocker / "store").string());
    auto& profiles = ProfileData::ins();
    EXPECT_FALSE(profiles.saveProfile("scenarios", savedLevels(1, 3), 1));
    EXPECT_TRUE(profiles.getProfile("scenarios", 1).is_null());
    EXPECT_EQ(profiles.getProfileArr()[1], (Summary{0, 0}));
}

TEST_F(ProfileStoreTest, SummariesCountWonLevelsAndTheirStarsWhateverElseTheListHolds) {
    struct Case {
        const char* what;
        nlohmann::json levels;
        Summary expected;
    };
    nlohmann::json odd = nlohmann::json::array();
    odd.push_back(nullptr);
    odd.push_back("level");
    odd.push_back({{"win", true}, {"stars", 3}});
    odd.push_back({{"win", "yes"}, {"stars", 3}});      // not a win
    odd.push_back({{"win", true}, {"stars", "3"}});     // won, stars unreadable
    odd.push_back({{"win", false}, {"stars", 2}});      // stars of a level not won don't count
    odd.push_back({{"win", true}, {"stars", 99}});      // at most 3 a level
    // The odd entries come to {3, 6}: three have a true win, with 3 stars, unreadable stars
    // counted as 0, and 99 cut to 3. The list of 40 won levels is cut to 27, the number of levels
    // in the game.
    const std::vector<Case> cases = {
        {"five won, twelve stars", [] {
             auto l = savedLevels(0, 0);
             const int stars[] = {3, 3, 2, 2, 2};
             for (int i = 0; i < 5; ++i) {
                 l[i]["win"] = true;
                 l[i]["stars"] = stars[i];
             }
             return l;
         }(), {5, 12}},
        {"a short list", savedLevels(2, 1, 4), {2, 2}},
        {"not a list", nlohmann::json{{"win", true}}, {0, 0}},
        {"odd entries", odd, {3, 6}},
        {"more entries than levels", savedLevels(40, 1, 40), {27, 27}},
    };
    auto& profiles = ProfileData::ins();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(profiles.saveProfile("scenarios", c.levels, 0));
        EXPECT_EQ(profiles.getProfileArr()[0], c.expected);
    }
}

TEST_F(ProfileStoreTest, LevelRecordsSaveThroughTheRegistryAndLoadBack) {
    auto& profiles = ProfileData::ins();
    profiles.order = 1;
    level(0)->win = true;
    level(0)->stars = 3;
    level(1)->open = true;
    level(1)->hardness = 0;
    ASSERT_TRUE(registry().localSaveScenarioData());
    const auto saved = storeFile()["cookie"]["key_profile1scenarios"];
    ASSERT_EQ(saved.size(), 27u);
    EXPECT_EQ(saved[1], level(1)->data());

    // Wipes the live levels, so that what is found after updateData() can only come from the
    // store.
    fillLevels(); // a fresh run: nothing open but level 0
    EXPECT_FALSE(level(1)->open);
    registry().updateData(profiles.getProfile("scenarios", 1));
    EXPECT_TRUE(level(0)->win);
    EXPECT_EQ(level(0)->stars, 3);
    EXPECT_TRUE(level(1)->open);
    EXPECT_EQ(level(1)->hardness, 0);
    EXPECT_FALSE(level(2)->open);
    // The current level becomes the last open one.
    EXPECT_EQ(BattleLinks::currentScenario(), level(1));
}

TEST_F(ProfileStoreTest, ASecondProfileStoreIsRefused) {
    // The first store must exist before another is made, or the constructor would have nothing to
    // refuse.
    ProfileData::ins();
    try {
        ProfileData again;
        FAIL() << "a second profile store was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ProfileData has already existed");
    }
}

} // namespace
} // namespace velmora::screens_test
