#include "ScreensFixture.hpp"

#include "modules/profile/ProfileItem.hpp"

namespace velmora::screens_test {
namespace {

nlohmann::json wonLevels(const std::vector<int>& stars) {
    nlohmann::json list = nlohmann::json::array();
    for (int id = 0; id < 27; ++id) {
        const bool won = id < static_cast<int>(stars.size());
        list.push_back({{"id", id}, {"win", won}, {"winTime", 0}, {"open", id <= static_cast<int>(stars.size())},
                        {"hardness", 2}, {"kill", 0}, {"loss", 0}, {"time", 0}, {"stars", won ? stars[id] : 0}});
    }
    return list;
}

class ProfileScreenTest : public ScreensTest {
protected:
    Profile& screen() { return Profile::ins(); }
    std::string slot(int i, const std::string& path) { return "profileTile.item" + std::to_string(i) + "." + path; }
    void showScreen() {
        screen().show();
        runFor(400);
    }
};

TEST_F(ProfileScreenTest, EmptyStoreShowsThreeCoversAndZeroTexts) {
    showScreen();
    EXPECT_EQ(screen().view()->parent(), GameLayers::DLG.get());
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(visibleAt(screen(), slot(i, "cover")));
        EXPECT_FALSE(visibleAt(screen(), slot(i, "confirm")));
        EXPECT_EQ(textOf(screen(), slot(i, "info.sceRate")), "0/27");
        EXPECT_EQ(textOf(screen(), slot(i, "info.starRate")), "0/81");
    }
}

TEST_F(ProfileScreenTest, SlotWithProgressShowsItsCountsAndNoCover) {
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", wonLevels({3, 3, 2, 2, 2}), 1));
    // Saved records without a single win count as an empty slot.
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", wonLevels({}), 2));
    showScreen();
    EXPECT_EQ(textOf(screen(), slot(1, "info.sceRate")), "5/27");
    EXPECT_EQ(textOf(screen(), slot(1, "info.starRate")), "12/81");
    EXPECT_FALSE(visibleAt(screen(), slot(1, "cover")));
    EXPECT_TRUE(visibleAt(screen(), slot(0, "cover")));
    EXPECT_TRUE(visibleAt(screen(), slot(2, "cover")));
}

TEST_F(ProfileScreenTest, CoverOpensAnEmptySlotWithoutWritingAnything) {
    showScreen();
    click(screen(), slot(0, "cover"));
    EXPECT_FALSE(visibleAt(screen(), slot(0, "cover")));
    EXPECT_TRUE(storeFile().is_null());
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
}

TEST_F(ProfileScreenTest, DeleteAsksFirstThenClearsOnlyThatSlot) {
    auto& profiles = ProfileData::ins();
    ASSERT_TRUE(profiles.saveProfile("scenarios", wonLevels({3, 1}), 0));
    ASSERT_TRUE(profiles.saveProfile("scenarios", wonLevels({2, 2, 2}), 1));
    ASSERT_TRUE(profiles.saveProfile("medals", nlohmann::json::array({{{"cfID", 0}, {"open", true}}}), 1));
    ASSERT_TRUE(profiles.saveProfile("feats", {{"sce", 3}, {"times", 3}}, 1));
    ASSERT_TRUE(profiles.saveProfile("playData", {{"name", "Guest"}, {"userProperties", {{"xp", 40}}}}, 1));
    ASSERT_TRUE(profiles.saveProfile("feats", {{"sce", 2}, {"times", 0}}, 0));
    showScreen();
    const auto before = storeFile()["cookie"];

    // "No" closes the question and deletes nothing.
    click(screen(), slot(1, "delBtn"));
    EXPECT_TRUE(visibleAt(screen(), slot(1, "confirm")));
    click(screen(), slot(1, "confirm.no"));
    EXPECT_FALSE(visibleAt(screen(), slot(1, "confirm")));
    EXPECT_EQ(storeFile()["cookie"], before);

    click(screen(), slot(1, "delBtn"));
    click(screen(), slot(1, "confirm.yes"));
    EXPECT_FALSE(visibleAt(screen(), slot(1, "confirm")));
    EXPECT_TRUE(visibleAt(screen(), slot(1, "cover")));
    EXPECT_EQ(textOf(screen(), slot(1, "info.sceRate")), "0/27");
    const auto after = storeFile()["cookie"];
    EXPECT_TRUE(after["key_profile1scenarios"].is_null());
    // A new game in the slot starts afresh: its medals, feats and experience go with its levels.
    for (const char* key : {"medals", "feats", "playData"})
        EXPECT_TRUE(after["key_profile1" + std::string(key)].is_null()) << key;
    EXPECT_EQ(after["key_profile0scenarios"], before["key_profile0scenarios"]);
    EXPECT_EQ(after["key_profile0feats"], before["key_profile0feats"]);
    // The other slots are redrawn as they were.
    EXPECT_EQ(textOf(screen(), slot(0, "info.sceRate")), "2/27");
    EXPECT_FALSE(visibleAt(screen(), slot(0, "cover")));

    // Chosen afterwards, the deleted slot starts with only level 0 open.
    level(5)->open = true;
    click(screen(), slot(1, "cover"));
    click(screen(), slot(1, "bg"));
    runFor(400);
    EXPECT_EQ(ProfileData::ins().order, 1);
    EXPECT_TRUE(level(0)->open);
    EXPECT_FALSE(level(1)->open);
    EXPECT_FALSE(level(5)->open);
}

TEST_F(ProfileScreenTest, ChoosingASlotLoadsItsLevelsThenLeadsToTheLevelSelect) {
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", wonLevels({3, 2, 1}), 2));
    showScreen();
    click(screen(), slot(2, "bg"));
    EXPECT_EQ(ProfileData::ins().order, 2);
    EXPECT_FALSE(level(3)->open); // loaded once the fade has ended
    runFor(150);
    EXPECT_TRUE(screen().isShow());
    runFor(250);
    EXPECT_FALSE(screen().isShow());
    EXPECT_TRUE(Select::ins().isShow());
    EXPECT_TRUE(level(3)->open);
    EXPECT_EQ(level(1)->stars, 2);
    EXPECT_FALSE(level(4)->open);
    EXPECT_EQ(BattleLinks::currentScenario(), level(3));
}

TEST_F(ProfileScreenTest, AnEmptySlotGivesFreshLevels) {
    level(7)->open = true;
    level(2)->stars = 3;
    showScreen();
    click(screen(), slot(0, "cover"));
    click(screen(), slot(0, "bg"));
    runFor(400);
    for (int id = 0; id < 27; ++id) {
        EXPECT_EQ(level(id)->open, id == 0) << id;
        EXPECT_EQ(level(id)->stars, 0) << id;
    }
}

TEST_F(ProfileScreenTest, SecondOptionIsGreyAndCannotBeChosen) {
    showScreen();
    const auto& options = screen().options;
    ASSERT_TRUE(options);
    EXPECT_EQ(options->currentIndex(), 0);
    const auto second = options->radioList()[1];
    EXPECT_TRUE(second->disable());
    EXPECT_FALSE(second->view()->filters().empty());
    click(screen(), "options.radio1");
    EXPECT_EQ(options->currentIndex(), 0);
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 0);
    click(screen(), "options.radio0");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    EXPECT_EQ(options->currentIndex(), 0);
}

TEST_F(ProfileScreenTest, BackFadesOutThenShowsTheStartScreen) {
    showScreen();
    click(screen(), "back");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    runFor(400);
    EXPECT_FALSE(screen().isShow());
    EXPECT_TRUE(Start::ins().isShow());
}

TEST_F(ProfileScreenTest, PointerOntoASlotPlaysTheOverSound) {
    showScreen();
    soundLog().clear();
    const auto c = centreOf(find(screen().view(), slot(1, "cover")));
    movePointer(c.x, c.y);
    EXPECT_GE(sounds(Music::BUTTON_OVER), 1);
}

} // namespace
} // namespace velmora::screens_test
