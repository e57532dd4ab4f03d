/*
 * Drives the game's screens through simulated clicks and simulated time, to check what a screen
 * accepts while it fades and what the save notice does when the store refuses a write. The
 * screens, the profile data and the battle link are shared singletons, so each test acts on them
 * directly and then reads the outcome from them, from the list of calls the fake battle keeps, or
 * from the store file. Time moves on through runFor, in milliseconds, so the sums of its arguments
 * place each click before, during or after a fade.
 */
#include "ScreensFixture.hpp"

namespace velmora::screens_test {
namespace {

// Clicks on a screen that is fading out (or, for the level select, not yet fully shown) reach
// none of its controls and nothing below it.
class LeavingScreensTest : public ScreensTest {
protected:
    std::string levelTile(int i) { return "scenarioTile.item" + std::to_string(i) + ".bg"; }
    void showSelect() {
        Select::ins().show();
        runFor(700);
        Select::ins().selectTile->stepper->setCurVal(1);
    }
    // Counts clicks that fall through to the battlefield.
    struct FieldClicks : platform::Object {
        int n = 0;
        void on(platform::MouseEvent&) { ++n; }
    };
    // The listener is registered through a raw pointer and the returned shared_ptr owns the
    // counter, so a test keeps it in a local until its last click.
    std::shared_ptr<FieldClicks> countFieldClicks() {
        auto counter = std::make_shared<FieldClicks>();
        battle->field->on(platform::MouseEvent::CLICK, counter.get(), &FieldClicks::on);
        return counter;
    }
};

TEST_F(LeavingScreensTest, ALevelSelectOnItsWayOutStartsNoBattle) {
    level(1)->open = true;
    showSelect();
    const auto field = countFieldClicks();
    click(Select::ins(), "back");
    // The value of at is the time since the click on back: steps of 50, 200 and 200 ms put the
    // clicks at 50, 250 and 450 ms. The 100 ms after the loop then reach 550, when the profile
    // screen has taken over.
    for (double at : {50.0, 250.0, 450.0}) {
        SCOPED_TRACE(at);
        runFor(at == 50.0 ? 50.0 : 200.0);
        click(Select::ins(), levelTile(1));
        click(Select::ins(), "menu.tab2");
    }
    EXPECT_TRUE(battle->calls.empty());
    EXPECT_EQ(battle->hardness(), 2) << "the difficulty tabs took no click either";
    EXPECT_EQ(field->n, 0) << "the clicks fell through to the battlefield";
    runFor(100);
    EXPECT_TRUE(Profile::ins().isShow());
    EXPECT_FALSE(Select::ins().isShow());
    EXPECT_TRUE(battle->calls.empty()) << "no battle behind the profiles";
}

TEST_F(LeavingScreensTest, ALevelSelectTakesClicksOnlyOnceFullyShown) {
    level(1)->open = true;
    Select::ins().show();
    // The waits add up, so the clicks fall at 0, 300 and 550 ms after show. The one that counts
    // comes at 650.
    for (double step : {0.0, 300.0, 250.0}) { // before the fade, during it, just before its end
        runFor(step);
        click(Select::ins(), levelTile(1));
    }
    EXPECT_TRUE(battle->calls.empty());
    runFor(100);
    click(Select::ins(), levelTile(1));
    // Comparing the whole list also proves that the three early clicks were dropped and not kept
    // for later.
    EXPECT_EQ(battle->calls, std::vector<std::string>{"show:1"});
}

TEST_F(LeavingScreensTest, ASlotChosenOnTheWayOutChangesNothing) {
    // Slot 1 gets a single won level, so that level(0)->win further down can only come from
    // loading this slot.
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", nlohmann::json::array({{{"win", true}, {"open", true}, {"stars", 1}}}), 1));
    auto& profiles = Profile::ins();
    profiles.show();
    runFor(400);
    click(profiles, "profileTile.item1.bg");
    runFor(100);
    // These clicks come 100 ms into the fade. Taken, they would pick another slot or lead back to
    // the start screen, which the checks on order and on Start below would show.
    click(profiles, "profileTile.item2.cover");
    click(profiles, "profileTile.item0.bg");
    click(profiles, "back");
    EXPECT_EQ(ProfileData::ins().order, 1);
    runFor(300);
    EXPECT_TRUE(Select::ins().isShow()) << "the first choice goes on";
    EXPECT_FALSE(Start::ins().isShow());
    EXPECT_TRUE(level(0)->win) << "slot 1 is loaded";
    EXPECT_TRUE(storeFile()["cookie"]["key_profile1scenarios"].is_array());
}

TEST_F(LeavingScreensTest, APauseScreenOnItsWayOutKeepsTheBattleOutOfReach) {
    const auto field = countFieldClicks();
    Pause::ins().show();
    runFor(900);
    click(Pause::ins(), "resumeBtn");
    runFor(100);
    clickAt(400, 300);
    click(Pause::ins(), "quitBtn");
    click(Pause::ins(), "musicTab.tab0");
    EXPECT_EQ(field->n, 0);
    EXPECT_TRUE(battle->calls.empty()) << "quit took no click";
    // On a pause screen that takes clicks, tab 0 of the music switch sets this volume to 0, so a
    // value above 0 means the click was ignored.
    EXPECT_TRUE(TopBar::ins().musicVolume > 0) << "the music switch took no click";
    runFor(300);
    EXPECT_FALSE(Pause::ins().isShow());
    clickAt(400, 300);
    EXPECT_EQ(field->n, 1) << "the battle takes clicks again";
}

TEST_F(LeavingScreensTest, AStartScreenOnItsWayOutTakesNoMoreChoices) {
    auto& start = Start::ins();
    start.show();
    runFor(400);
    click(start, "menu.tab0");
    runFor(100);
    click(start, "menu.tab2");
    runFor(300);
    EXPECT_TRUE(Profile::ins().isShow());
    // Asking exists() first keeps the check from calling ins() on a credits screen that was never
    // made.
    EXPECT_FALSE(Credits::exists() && Credits::ins().isShow()) << "the second choice took no click";
    // The start screen is shown a second time to prove that the refusal of clicks ends with the
    // fade and does not stick to the singleton.
    Profile::ins().hide();
    start.show();
    runFor(400);
    click(start, "menu.tab2");
    runFor(400);
    EXPECT_TRUE(Credits::ins().isShow()) << "shown again, it takes clicks";
}

// --- the save notice and the practice launch ---

class SaveNoticeTest : public ScreensTest {
protected:
    // Makes each write fail as the system's own does on a full disk: -1 is returned and errno says
    // why.
    void failEveryWrite() {
        platform::LocalStore::setWriter([](int, const void*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        });
    }
};

TEST_F(SaveNoticeTest, ARefusedSaveShowsWhereAndGoesAwayByItself) {
    failEveryWrite();
    EXPECT_FALSE(ProfileData::ins().saveProfile("scenarios", nlohmann::json::array(), 1));
    auto& notice = SaveNotice::ins();
    ASSERT_TRUE(notice.isShow());
    EXPECT_EQ(notice.view()->parent(), GameLayers::WARNNING.get());
    const std::string path = (storeDir / "Tarnwick.json").string();
    EXPECT_EQ(textOf(notice, "contentField"), SaveNotice::textFor(path));
    EXPECT_NE(notice.text().find(path), std::string::npos);

    // It takes no clicks: the battlefield under it still gets them.
    int fieldClicks = 0;
    struct Counter : platform::Object {
        int* n;
        void on(platform::MouseEvent&) { ++*n; }
    };
    auto counter = std::make_shared<Counter>();
    counter->n = &fieldClicks;
    battle->field->on(platform::MouseEvent::CLICK, counter.get(), &Counter::on);
    const auto bounds = notice.view()->getBounds(stage().get());
    clickAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    EXPECT_EQ(fieldClicks, 1);

    // Half the showing time passes, then a second save fails. After another 0.75 the first failure
    // is 1.25 showing times old but the second only 0.75, so the notice must still stand. A
    // further 0.3 makes the second 1.05 old, and it goes.
    runFor(SaveNotice::SHOWN_MS / 2);
    EXPECT_FALSE(ProfileData::ins().saveProfile("scenarios", nlohmann::json::array(), 1));
    runFor(SaveNotice::SHOWN_MS * 0.75);
    EXPECT_TRUE(notice.isShow()) << "a later failure counts afresh";
    runFor(SaveNotice::SHOWN_MS * 0.3);
    EXPECT_FALSE(notice.isShow());
}

TEST_F(SaveNoticeTest, AGoodSaveShowsNothing) {
    EXPECT_TRUE(ProfileData::ins().saveProfile("scenarios", nlohmann::json::array(), 1));
    EXPECT_FALSE(SaveNotice::exists() && SaveNotice::ins().isShow());
}

TEST_F(SaveNoticeTest, APracticeWritesNothingUntilASlotIsChosen) {
    ASSERT_TRUE(ProfileData::ins().saveProfile("scenarios", nlohmann::json::array({{{"win", true}, {"open", true}, {"stars", 1}}}), 0));
    // Taken after the good save, so that any write made during the practice shows up as a
    // difference.
    const auto before = storeFile();
    auto& profiles = ProfileData::ins();
    profiles.practice = true;
    failEveryWrite(); // a write attempted now would show the notice
    EXPECT_TRUE(registry().localSaveScenarioData()) << "nothing of a slot to lose";
    EXPECT_EQ(storeFile(), before);
    EXPECT_FALSE(SaveNotice::exists() && SaveNotice::ins().isShow());
    // Writes have to work again from here on, because the save after choosing a slot is expected
    // to reach the file.
    platform::LocalStore::setWriter(nullptr);

    Profile::ins().show();
    runFor(400);
    click(Profile::ins(), "profileTile.item0.bg");
    runFor(400);
    EXPECT_FALSE(profiles.practice) << "choosing a slot ends the practice";
    EXPECT_TRUE(level(0)->win);
    level(0)->stars = 2;
    EXPECT_TRUE(registry().localSaveScenarioData());
    EXPECT_EQ(storeFile()["cookie"]["key_profile0scenarios"][0]["stars"], 2);
    // The flag lives in a singleton, so it is cleared even if the check above failed, or the tests
    // that follow would run as a practice.
    profiles.practice = false;
}

} // namespace
} // namespace velmora::screens_test
