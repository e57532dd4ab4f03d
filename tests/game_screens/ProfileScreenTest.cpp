/*
 * Drives the slot-choosing screen through its view: records are put into the store, the screen is
 * shown, parts are clicked by their path, and then the view, the store file and the next screen
 * are checked. Records have to be saved before showScreen(), because the slots are drawn from
 * them. A click on a slot makes it current at once, but its levels are loaded and the screens
 * change only when the fade has ended, so tests run time before checking those. KeptBattleTest
 * adds a battle file per slot and a resumer that only collects records.
 */
#include "ScreensFixture.hpp"

#include <filesystem>
#include <fstream>

#include "modules/profile/ProfileItem.hpp"
#include "modules/replay/RecordLink.hpp"
#include "modules/replay/SavedBattle.hpp"

namespace velmora::screens_test {
namespace {

// Builds all 27 level records: stars.size() levels are won and the one after them is open. With
// {3, 2, 1}, levels 0 to 2 are won, 3 is open and 4 is closed; an empty list leaves level 0 open
// and nothing won.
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
    // Gives the path of a part of slot i: slot(1, "confirm.no") is profileTile.item1.confirm.no.
    std::string slot(int i, const std::string& path) { return "profileTile.item" + std::to_string(i) + "." + path; }
    // Runs time after show(), so that the checks and clicks that follow meet a screen at full
    // alpha.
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
    // Five wins with 3 + 3 + 2 + 2 + 2 stars give the 5/27 and 12/81 below.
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

// Nothing was saved beforehand, so a null storeFile() shows that dropping the cover changes the
// view alone.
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
    // Deletion leaves the key in the file with null as its value. The copy is const, so operator[]
    // can't insert a missing key and needs it to be there.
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
    // An empty slot takes two clicks, one to drop the cover and one on bg to choose it. Level 5
    // was opened in memory just before, so finding it closed proves that the slot's state replaces
    // the live levels and isn't merged into them.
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
    // At 150 the fade still runs and the old screen is up; 250 more make the 400 after which the
    // level select has taken over.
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

// A battle kept in a slot: level 4 (shown as 5) on normal, left after 2 minutes 13 seconds.
class KeptBattleTest : public ProfileScreenTest {
protected:
    // Stands as the running build during these tests; a kept battle bearing another ID is set
    // aside instead of offered.
    static constexpr const char* BUILD = "b1d";
    // Records handed to the resumer, in order; still empty means that no battle was resumed.
    std::vector<ReplayFile::Contents> resumed;

    // The build and the resumer are set through static calls and so outlast this object;
    // TearDown() has to undo both.
    void SetUp() override {
        ProfileScreenTest::SetUp();
        SavedBattle::setBuildForTests(BUILD);
        RecordLink::useResumer([this](const ReplayFile::Contents& r) { resumed.push_back(r); });
    }
    // The resumer holds this fixture's pointer and must be dropped before the object dies.
    void TearDown() override {
        RecordLink::useResumer(nullptr);
        SavedBattle::setBuildForTests("");
        ProfileScreenTest::TearDown();
    }
    static ReplayFile::Contents kept(const std::string& build = BUILD) {
        using platform::InputEvent;
        ReplayFile::Contents c;
        c.build = build;
        c.record.level = 4;
        c.record.hardness = 1;
        c.record.seed = 99;
        // At 30 ticks a second, 3997 ticks are 133 seconds and 7 ticks over; the question's text
        // drops the rest and reads 00:02:13.
        c.record.ticks = 133 * 30 + 7;
        c.record.inputs = {{40, InputEvent::pointer(InputEvent::Kind::PointerDown, 230, 270)},
                           {41, InputEvent::pointer(InputEvent::Kind::PointerUp, 230, 270)}};
        return c;
    }
    // ASSERT_TRUE in a helper leaves only the helper: after a failure here the calling test runs
    // on.
    void keep(int slotIndex, const ReplayFile::Contents& c) {
        std::string why;
        ASSERT_TRUE(SavedBattle::save(slotIndex, c, why)) << why;
    }
    bool offered() { return visibleAt(screen(), "offer"); }
};

TEST_F(KeptBattleTest, ASlotWithAKeptBattleAsksFirstAndTakesNoOtherClickMeanwhile) {
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", wonLevels({3, 2, 1, 1}), 1));
    keep(1, kept());
    showScreen();
    EXPECT_FALSE(offered()) << "nothing is asked before a slot is chosen";
    click(screen(), slot(1, "bg"));
    EXPECT_TRUE(offered());
    // Level index 4 is shown as 5 and hardness 1 as normal.
    EXPECT_EQ(textOf(screen(), "offer.text"),
              "Your battle on level 5 (normal) was left after 00:02:13. Resume it where it stood?");
    runFor(400);
    EXPECT_TRUE(screen().isShow()) << "the screen waits for the answer";
    EXPECT_FALSE(Select::ins().isShow());
    // Another slot under the question is out of the pointer's reach.
    click(screen(), slot(0, "bg"));
    runFor(400);
    // The question was raised for slot 1, and the click on slot 0 must not change the slot that
    // the answer will act on.
    EXPECT_EQ(ProfileData::ins().order, 1);
    EXPECT_TRUE(offered());
    EXPECT_TRUE(resumed.empty());
}

TEST_F(KeptBattleTest, ResumingHandsTheRecordOnWithTheSlotsLevelsLoaded) {
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", wonLevels({3, 2, 1, 1}), 1));
    keep(1, kept());
    showScreen();
    click(screen(), slot(1, "bg"));
    click(screen(), "offer.resume");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 2);
    EXPECT_FALSE(offered());
    EXPECT_TRUE(resumed.empty()) << "the battle is rebuilt once the screen has faded";
    runFor(400);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0], kept());
    EXPECT_FALSE(screen().isShow());
    EXPECT_FALSE(Select::ins().isShow());
    EXPECT_TRUE(level(4)->open) << "the slot's own records are the ones the battle plays on";
    EXPECT_EQ(level(2)->stars, 1);
    EXPECT_FALSE(ProfileData::ins().practice);
}

TEST_F(KeptBattleTest, AbandoningCountsAsNothing) {
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", wonLevels({3, 2}), 2));
    keep(2, kept());
    // Taken after keep(): the kept battle lives in a file of its own, so removing it must leave
    // the store file equal to this copy.
    const auto before = storeFile();
    showScreen();
    click(screen(), slot(2, "bg"));
    click(screen(), "offer.abandon");
    runFor(400);
    EXPECT_TRUE(resumed.empty());
    EXPECT_FALSE(SavedBattle::exists(2)) << "the kept battle goes";
    EXPECT_EQ(storeFile(), before) << "no loss is recorded: the slot's progress is as it was";
    EXPECT_TRUE(Select::ins().isShow());
    EXPECT_TRUE(level(2)->open);
    EXPECT_FALSE(level(3)->open);
    // Chosen again, the slot has nothing to offer.
    Select::ins().hide();
    showScreen();
    click(screen(), slot(2, "bg"));
    EXPECT_FALSE(offered());
}

TEST_F(KeptBattleTest, DeletingASlotDeletesItsKeptBattleOnly) {
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", wonLevels({3, 2}), 0));
    keep(0, kept());
    // Slot 1 gets a battle but no level records, which alone is enough to take its cover away.
    keep(1, kept());
    showScreen();
    EXPECT_FALSE(visibleAt(screen(), slot(1, "cover"))) << "a slot with a kept battle is no new game";
    EXPECT_TRUE(visibleAt(screen(), slot(1, "kept"))) << "it says a battle is kept";
    EXPECT_FALSE(visibleAt(screen(), slot(2, "kept")));
    click(screen(), slot(0, "delBtn"));
    click(screen(), slot(0, "confirm.yes"));
    EXPECT_FALSE(SavedBattle::exists(0));
    EXPECT_TRUE(SavedBattle::exists(1));
    click(screen(), slot(0, "cover"));
    click(screen(), slot(0, "bg"));
    EXPECT_FALSE(offered()) << "the emptied slot offers nothing";
    EXPECT_FALSE(visibleAt(screen(), slot(0, "kept")));
}

TEST_F(KeptBattleTest, AKeptBattleThatCantBeUsedIsSetAsideAndTheSlotPlaysOn) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first is whole but of another build, the second names level 99 where 26 is the highest,
    // and the third is only the first 60 bytes of a good file, so its closing line is gone.
    const Case cases[] = {
        {"another build's", ReplayFile::compose(kept("0ther"))},
        {"a damaged one", "velmora-replay 1\nbuild b1d\nlevel 99\n"},
        {"one cut short", ReplayFile::compose(kept()).substr(0, 60)},
    };
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", wonLevels({3}), 0));
    const auto before = storeFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream is closed at the end of this statement, so the whole file is
        // written out before the screen looks for it.
        std::ofstream(SavedBattle::path(0)) << c.bytes;
        showScreen();
        click(screen(), slot(0, "bg"));
        EXPECT_FALSE(offered());
        runFor(400);
        EXPECT_TRUE(Select::ins().isShow()) << "the slot leads to the level select as any slot";
        EXPECT_FALSE(SavedBattle::exists(0));
        EXPECT_EQ(storeFile(), before);
        // Otherwise the next round would find the level select still up from this one and pass
        // without loading the slot.
        Select::ins().hide();
    }
    // Refused files are kept under a rising number, so a later refusal doesn't overwrite an
    // earlier one.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(std::filesystem::exists(SavedBattle::path(0) + ".refused-" + std::to_string(n))) << n;
    EXPECT_TRUE(resumed.empty());
}

} // namespace
} // namespace velmora::screens_test
