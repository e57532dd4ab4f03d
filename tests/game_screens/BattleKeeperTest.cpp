/*
 * Plays a battle to the shared BattleKeeper one tick at a time and looks at the files it leaves.
 * The tests change a record and the battle's state; ticks() then adds a tick to the record and
 * calls afterTick, and the keeper gets the record through the callback it was started with. Files
 * are read back through kept() for a slot and recorded() for the record file. An end or a restart
 * is followed by a tick, in which the keeper can notice it.
 */
#include "ScreensFixture.hpp"

#include <filesystem>
#include <fstream>

#include "modules/replay/BattleKeeper.hpp"
#include "platform/display/NativeApplication.hpp"
#include "modules/replay/SavedBattle.hpp"

namespace velmora::screens_test {
namespace {


// The keeper driven tick by tick over a battle whose record grows one tick at a time.
class BattleKeeperTest : public ScreensTest {
protected:
    static constexpr const char* BUILD = "k33p";
    ReplayFile::Contents record;
    bool playingBack = false;
    std::filesystem::path recordFile;

    BattleKeeper& keeper() { return BattleKeeper::ins(); }

    void SetUp() override {
        ScreensTest::SetUp();
        SavedBattle::setBuildForTests(BUILD);
        record = {};
        record.build = BUILD;
        record.record.level = 3;
        record.record.hardness = 2;
        record.record.seed = 41;
        recordFile = storeDir / "all.replay";
        // The record is handed over as a copy made at each asking, while playingBack is read
        // through this. Both callbacks need the fixture alive, so TearDown has to stop the keeper.
        keeper().start(nullptr, [this](bool) -> std::optional<ReplayFile::Contents> { return record; },
                       [this] { return playingBack; }, recordFile.string());
        ProfileData::ins().order = 1;
        ProfileData::ins().practice = false;
    }
    void TearDown() override {
        keeper().stop();
        SavedBattle::setBuildForTests("");
        ProfileData::ins().practice = false;
        ScreensTest::TearDown();
    }
    // n ticks of the battle: the record grows, the keeper looks after each.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before the call, so the keeper sees the tick just played as part of the
            // record.
            ++record.record.ticks;
            keeper().afterTick();
        }
    }
    std::optional<ReplayFile::Contents> kept(int slot) {
        // Without the wait the load could still find the file as it was before the last write. A
        // file that is missing or can not be loaded gives nullopt.
        SavedBattle::finishWrites(); // the keeper writes on a thread of its own
        auto read = ReplayFile::load(SavedBattle::path(slot), BUILD);
        if (!read.ok()) return std::nullopt;
        return read.contents;
    }
    std::optional<ReplayFile::Contents> recorded() {
        auto read = ReplayFile::load(recordFile.string(), BUILD);
        if (!read.ok()) return std::nullopt;
        return read.contents;
    }
};

TEST_F(BattleKeeperTest, ASlotsBattleIsKeptEveryTwoSecondsOfPlayAndAtOnceWhenAsked) {
    battle->shown = true;
    ticks(1);
    ASSERT_TRUE(kept(1)) << "written as soon as it is seen";
    EXPECT_EQ(kept(1)->record.ticks, 1);
    record.record.inputs.push_back({2, platform::InputEvent::pointer(platform::InputEvent::Kind::PointerDown, 230, 270)});
    // The first write was at tick 1 and the next is due at 1 + WRITE_EVERY_TICKS; this stops one
    // tick short of it.
    ticks(BattleKeeper::WRITE_EVERY_TICKS - 1);
    EXPECT_EQ(kept(1)->record.ticks, 1) << "not before two seconds have passed";
    ticks(1);
    EXPECT_EQ(kept(1)->record.ticks, 1 + BattleKeeper::WRITE_EVERY_TICKS);
    EXPECT_EQ(kept(1)->record.inputs, record.record.inputs);

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"asked", [this] { keeper().keepNow(); }},
        {"focus lost", [] { platform::NativeApplication::ins().notifyDeactivate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Too few for a periodic write to fall due, so a file holding the last tick comes from the
        // act.
        ticks(5);
        c.act();
        EXPECT_EQ(kept(1)->record.ticks, record.record.ticks) << "the very last tick is kept";
        EXPECT_FALSE(kept(0)) << "only the slot's own file";
    }
    EXPECT_FALSE(kept(1)->outcome);
}

TEST_F(BattleKeeperTest, AFinishedBattleIsNoLongerKeptAndBecomesTheReplay) {
    battle->shown = true;
    battle->won = true;
    battle->killValue = 12;
    battle->lossValue = 3;
    battle->scoreValue = 140;
    ticks(90);
    ASSERT_TRUE(kept(1));
    WarBar::ins().show();
    WarBar::ins().setTime(3);
    Result::ins().show();
    // The shown result marks the end, and the keeper takes it up in this tick, so the finished
    // record has 91 ticks and not 90.
    ticks(1);
    EXPECT_FALSE(SavedBattle::exists(1)) << "a finished battle is not offered again";
    ASSERT_TRUE(keeper().lastFinished());
    const ReplayFile::Outcome expected{true, 12, 3, 3, 140};
    EXPECT_EQ(keeper().lastFinished()->outcome, expected);
    EXPECT_EQ(keeper().lastFinished()->record.ticks, 91);
    ASSERT_TRUE(recorded());
    EXPECT_EQ(*recorded(), *keeper().lastFinished()) << "--record writes the same replay";

    // Behind the result the battle stays shown: it is not kept again, nor ended twice.
    ticks(200);
    EXPECT_FALSE(SavedBattle::exists(1));
    // Ending the battle a second time would have written a record of 91 + 200 = 291 ticks.
    EXPECT_EQ(recorded()->record.ticks, 91);
    std::string where;
    ASSERT_TRUE(keeper().saveLastFinished(where)) << where;
    auto saved = ReplayFile::load(where, BUILD);
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(*saved.contents, *keeper().lastFinished());
    // A result of 0 from rfind at position 0 means that the path begins with this text. The
    // record's level 3 is level04 in the name, and its hardness 2 is easy.
    EXPECT_EQ(where.rfind((storeDir / "replays" / "level04-easy-").string(), 0), 0u) << where;
}

TEST_F(BattleKeeperTest, ABattleLeftOrRestartedIsNotKept) {
    battle->shown = true;
    ticks(100);
    ASSERT_TRUE(kept(1));
    battle->shown = false; // quit through the pause screen
    ticks(1);
    EXPECT_FALSE(SavedBattle::exists(1));
    ASSERT_TRUE(recorded()) << "--record keeps a battle left unfinished too";
    EXPECT_FALSE(recorded()->outcome);
    EXPECT_FALSE(keeper().lastFinished());

    battle->shown = true;
    record.record.ticks = 0;
    ticks(70);
    ASSERT_TRUE(kept(1));
    // Writes fell at ticks 1 and 61, 60 ticks apart; the next would be at 121, after the 70
    // played.
    EXPECT_EQ(kept(1)->record.ticks, 61);
    record.record.ticks = 0; // restarted within a tick: the new battle's record starts again
    record.record.seed = 42;
    // With the battle shown throughout, the record alone tells of the restart: its ticks went from
    // 70 back to 1 and its seed changed.
    ticks(1);
    ASSERT_TRUE(kept(1));
    EXPECT_EQ(kept(1)->record.seed, 42u);
    EXPECT_EQ(kept(1)->record.ticks, 1);
    EXPECT_EQ(recorded()->record.seed, 41u) << "the battle restarted ended as one left";
}

TEST_F(BattleKeeperTest, NothingIsKeptForAPracticeNorWhileARecordPlaysBack) {
    ProfileData::ins().practice = true;
    battle->shown = true;
    ticks(100);
    keeper().keepNow();
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(SavedBattle::exists(slot)) << slot;
    ASSERT_TRUE(recorded()) << "a practice can still be recorded";
    battle->shown = false;
    ticks(1);

    ProfileData::ins().practice = false;
    playingBack = true;
    battle->shown = true;
    record.record.ticks = 0;
    ticks(500);
    keeper().keepNow();
    platform::NativeApplication::ins().notifyDeactivate();
    EXPECT_FALSE(SavedBattle::exists(1)) << "a resume writes nothing until it stands where it stopped";
    playingBack = false;
    // The two seconds count from the last tick played back, 500, so the first write is due at 560;
    // a new battle is written at its first tick instead.
    ticks(BattleKeeper::WRITE_EVERY_TICKS - 1);
    EXPECT_FALSE(SavedBattle::exists(1)) << "the kept file already held it";
    ticks(1);
    ASSERT_TRUE(kept(1));
    EXPECT_EQ(kept(1)->record.ticks, 500 + BattleKeeper::WRITE_EVERY_TICKS);
}

} // namespace
// The periodic writes are made off the frame, so their failures are found there too: still
// told once a battle, with the file and the reason, and again for the next battle.
TEST_F(BattleKeeperTest, AKeptFileThatCanNotBeWrittenIsToldOnceABattle) {
    // Nothing can be renamed over a folder, nor can a folder with something in it be removed.
    std::filesystem::create_directories(SavedBattle::path(1));
    std::ofstream(SavedBattle::path(1) + "/in the way") << "x";
    const auto linesSaying = [](const std::string& said, const std::string& what) {
        size_t n = 0;
        for (size_t at = said.find(what); at != std::string::npos; at = said.find(what, at + 1)) ++n;
        return n;
    };
    testing::internal::CaptureStderr();
    battle->shown = true;
    // Writes fall due at ticks 1, 61 and 121, so three fail and one line is told.
    ticks(3 * BattleKeeper::WRITE_EVERY_TICKS);
    SavedBattle::finishWrites();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesSaying(said, "The battle could not be kept in " + SavedBattle::path(1) + ": "), 1u) << said;

    testing::internal::CaptureStderr();
    record.record.ticks = 0; // another battle
    record.record.seed = 42;
    // Two periodic writes and the one asked for fail here; they share the one message of this
    // battle.
    ticks(2 * BattleKeeper::WRITE_EVERY_TICKS);
    keeper().keepNow();
    SavedBattle::finishWrites();
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesSaying(said, "The battle could not be kept in "), 1u) << said;
    std::filesystem::remove_all(SavedBattle::path(1));
}

} // namespace velmora::screens_test
