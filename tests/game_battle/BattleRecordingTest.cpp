#include "BattleLoopFixture.hpp"

#include "global/Application.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/scenario/data/BattleRecord.hpp"
#include "platform/input/InputPath.hpp"

namespace velmora::test {
namespace {

using Kind = platform::InputEvent::Kind;

// A duel on the fixture's stage, which the battle knows as the program's stage: the input path
// it records from is that stage's.
class Recording : public BattleLoop {
protected:
    void SetUp() override {
        BattleLoop::SetUp();
        keptStage_ = Application::STAGE;
        Application::STAGE = stage();
    }
    void TearDown() override {
        BattleLoop::TearDown();
        Application::STAGE = keptStage_;
    }
    platform::InputPath& path() { return stage()->inputPath(); }
    std::shared_ptr<ScenarioVO> duel(int id) {
        auto vo = level(id);
        placeBase(*vo, 1, 150, 300);
        placeBase(*vo, -1, 650, 300);
        return vo;
    }
    // One tick as the host runs it: the boundary's inputs, the frame, the tick done.
    void tick() {
        path().deliverDue();
        frame();
        path().finishTick();
    }
    static platform::InputEvent press(double x, double y) { return platform::InputEvent::pointer(Kind::PointerDown, x, y); }
    static platform::InputEvent release(double x, double y) { return platform::InputEvent::pointer(Kind::PointerUp, x, y); }

private:
    std::shared_ptr<platform::Stage> keptStage_;
};

TEST_F(Recording, TheRecordKeepsTheBattlesInputsByItsOwnTicksFromItsStartToItsEnd) {
    duel(12);
    for (int i = 0; i < 5; ++i) tick();
    path().post(press(1, 1)); // before the battle: not the battle's
    tick();
    EXPECT_TRUE(Scenario::startLevel(12, 1));
    path().deliver(press(150, 300)); // at the boundary it started on: its tick 0
    path().post(release(150, 300));
    tick();
    tick();
    path().post(platform::InputEvent::focus(false));
    path().post(platform::InputEvent::key(Kind::KeyDown, 'P'));
    tick();
    auto r = scenario().record();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->level, 12);
    EXPECT_EQ(r->hardness, 1);
    EXPECT_EQ(r->seed, BattleRecord::seedFor(platform::Random::runSeed(), 12, 1));
    EXPECT_EQ(r->ticks, 3);
    EXPECT_EQ(r->inputs, (std::vector<platform::TickInput>{{0, press(150, 300)},
                                                            {0, release(150, 300)},
                                                            {2, platform::InputEvent::focus(false)},
                                                            {2, platform::InputEvent::key(Kind::KeyDown, 'P')}}));
    scenario().hide();
    path().post(press(2, 2));
    tick();
    tick();
    EXPECT_EQ(scenario().record(), r) << "a hidden battle's record stays as it ended";
    EXPECT_TRUE(Scenario::startLevel(12, 1));
    EXPECT_EQ(scenario().record()->inputs.size(), 0u) << "the next battle begins its own";
    EXPECT_EQ(scenario().record()->ticks, 0);
}

// Whatever ran before, a battle numbers its harbors the same and draws the same random stream.
TEST_F(Recording, ABattleTakesNothingFromWhatRanBeforeIt) {
    duel(13);
    struct Start {
        int32_t firstHarborId;
        std::vector<double> draws;
    };
    auto start = [&](int drawsBefore, int idsBefore) {
        for (int i = 0; i < drawsBefore; ++i) platform::Random::next();
        Application::BID += idsBefore;
        const int32_t outside = Application::BID;
        EXPECT_TRUE(Scenario::startLevel(13, 2));
        Start s{registry().harborStore.front()->id, {}};
        for (int i = 0; i < 5; ++i) s.draws.push_back(platform::Random::next());
        scenario().hide();
        EXPECT_EQ(Application::BID, outside) << "what is made after the battle counts on from before it";
        return s;
    };
    const Start first = start(0, 0);
    const Start later = start(17, 40);
    EXPECT_EQ(first.firstHarborId, Scenario::FIRST_BATTLE_ID);
    EXPECT_EQ(later.firstHarborId, first.firstHarborId);
    EXPECT_EQ(later.draws, first.draws);
    // Another level or difficulty is another battle, with another stream.
    duel(14);
    EXPECT_TRUE(Scenario::startLevel(14, 2));
    EXPECT_NE(platform::Random::next(), first.draws.front());
}

TEST_F(Recording, APinnedSeedIsTakenByTheNextBattleOnly) {
    duel(15);
    scenario().pinSeed(123456789);
    EXPECT_TRUE(Scenario::startLevel(15, 0));
    EXPECT_EQ(scenario().record()->seed, 123456789u);
    EXPECT_TRUE(Scenario::startLevel(15, 0));
    EXPECT_EQ(scenario().record()->seed, BattleRecord::seedFor(platform::Random::runSeed(), 15, 0));
}

// A record played back: the same battle takes the same inputs on the same ticks, and its own
// record comes out as the one played.
TEST_F(Recording, ARecordPlayedBackIsRecordedAgainAsItWas) {
    duel(16);
    const std::vector<platform::TickInput> inputs = {{1, press(150, 300)}, {1, release(150, 300)},
                                                     {4, press(650, 300)}, {4, release(650, 300)},
                                                     {6, platform::InputEvent::resize(1024, 768)}};
    const BattleRecord played{16, 1, 4242, 9, inputs};
    ASSERT_TRUE(Scenario::replay(played));
    int ticks = 0;
    while (!path().tapeDone() && ticks < 100) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 9);
    EXPECT_EQ(scenario().record(), played);
    EXPECT_EQ(stage()->windowWidth(), 1024);
    EXPECT_FALSE(Scenario::replay(BattleRecord{99, 1, 1, 1, {}})) << "no such level";
}

} // namespace
} // namespace velmora::test
