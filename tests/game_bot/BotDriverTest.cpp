/*
 * Feeds a BotDriver hand-made battle views and checks when it clicks, what it counts and when it
 * asks the application to quit. Each call to step stands for one frame, and time moves only when a
 * test changes nowMs, so no real clock is needed. ThreeClicks supplies a fixed plan and the
 * fixture's stage receives the clicks. The application object is shared by the whole process, so
 * its state has to be cleared between runs.
 */
#include <gtest/gtest.h>

#include "BotViewFixture.hpp"
#include "bot/BotDriver.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/input/InputRouter.hpp"

namespace velmora {
namespace {

// Always wants the same three clicks.
class ThreeClicks : public Bot {
public:
    std::string name() const override { return "three"; }
    std::vector<StagePoint> decide(const BattleView&) override {
        ++asked;
        return {{10, 10}, {20, 20}, {30, 30}};
    }
    int asked = 0;
};

class BotDriverTest : public ::testing::Test {
protected:
    // An exit request left in the singleton would still be there when the next test looks at
    // exitRequested.
    void TearDown() override { platform::NativeApplication::ins().reset(); }

    BattleView at(double ms) {
        auto v = testing::battle();
        v.nowMs = ms;
        v.harbors = {testing::building("base", 1, 100, 300, 5)};
        return v;
    }

    std::shared_ptr<platform::Stage> stage = platform::Stage::create();
};

TEST_F(BotDriverTest, ClicksAtAPersonsPaceAndAsksAgainOnlyWhenDone) {
    auto bot = std::make_unique<ThreeClicks>();
    // The driver takes over the bot, so this pointer is kept to read asked later; it is valid only
    // while driver lives.
    auto* seen = bot.get();
    BotDriver driver(*stage, std::move(bot), false);
    const double gap = BotDriver::CLICK_GAP_MS;
    // Three clicks use up the first plan, so the fourth, at 3 * gap, opens a second one and lands
    // on x 10 again.
    const std::pair<double, int> frames[] = {{0, 1}, {33, 1}, {gap - 1, 1}, {gap, 2}, {2 * gap, 3}, {3 * gap, 4}};
    for (const auto& [ms, clicks] : frames) {
        driver.step(at(ms));
        EXPECT_EQ(driver.clicks(), clicks) << "at " << ms << " ms";
    }
    EXPECT_EQ(seen->asked, 2) << "a plan is finished before the next is asked for";
    EXPECT_DOUBLE_EQ(stage->input().pointerX(), 0) << "a click waits for the next tick boundary";
    stage->inputPath().deliverDue();
    EXPECT_DOUBLE_EQ(stage->input().pointerX(), 10) << "the clicks go through the stage's pointer";
}

TEST_F(BotDriverTest, WaitsWhileThePauseScreenCoversTheField) {
    BotDriver driver(*stage, std::make_unique<ThreeClicks>(), false);
    auto v = at(0);
    v.paused = true;
    for (double ms = 0; ms < 5000; ms += 100) {
        v.nowMs = ms;
        driver.step(v);
    }
    EXPECT_EQ(driver.clicks(), 0);
    v.paused = false;
    // The time is still 4900 ms, so the first click comes on the very frame that lifts the pause.
    driver.step(v);
    EXPECT_EQ(driver.clicks(), 1);
}

TEST_F(BotDriverTest, CountsEachBuildingLostToTheOpponent) {
    BotDriver driver(*stage, std::make_unique<ThreeClicks>(), false);
    // The losses are 1 to -1 at index 2 and 1 to 0 at index 5; winning the camp back at index 4
    // takes nothing off the count.
    const int sides[] = {1, 1, -1, -1, 1, 0, 1};
    for (size_t i = 0; i < std::size(sides); ++i) {
        auto v = at(static_cast<double>(i) * 10);
        v.harbors.push_back(testing::building("camp", sides[i], 400, 300));
        driver.step(v);
    }
    EXPECT_EQ(driver.harborsLost(), 2) << "lost to the opponent once, and once more to nobody";
}

TEST_F(BotDriverTest, AHeadlessRunEndsShortlyAfterTheResultAndNotBefore) {
    auto& app = platform::NativeApplication::ins();
    BotDriver driver(*stage, std::make_unique<ThreeClicks>(), true);
    auto v = at(5000);
    v.over = true;
    v.won = true;
    v.clock = 4;
    driver.step(v);
    EXPECT_EQ(driver.clicks(), 0) << "nothing is clicked on the result screen";
    v.nowMs += BotDriver::LEAVE_AFTER_MS - 1;
    driver.step(v);
    EXPECT_FALSE(app.exitRequested());
    v.nowMs += 1;
    v.clock = 6;
    driver.step(v);
    EXPECT_TRUE(app.exitRequested());
    EXPECT_EQ(driver.dump()["endClock"], 4) << "the end is the clock when the result came up";
    EXPECT_EQ(driver.dump()["won"], true);

    // The first driver's request must go, or the last check would see it.
    app.reset();
    BotDriver watcher(*stage, std::make_unique<ThreeClicks>(), false);
    watcher.step(v);
    v.nowMs += 10 * BotDriver::LEAVE_AFTER_MS;
    watcher.step(v);
    EXPECT_FALSE(app.exitRequested()) << "in the window the demo stays on the result";
}

} // namespace
} // namespace velmora
