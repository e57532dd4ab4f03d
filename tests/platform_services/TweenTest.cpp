/*
 * Checks the easing curves, single tweens and timelines against a virtual clock, so no test waits
 * for real time. Nothing moves by itself: a test sets or advances the clock and then calls
 * Tweener's update(), which steps whatever is due and runs its callbacks. Watcher logs those
 * callbacks in order, and that log is how the tests tell what ran, how often and in which
 * sequence. Tweener is one instance for the whole process, so the fixture empties it before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Easing.hpp"
#include "platform/tween/Tweener.hpp"

using namespace platform;

namespace {

// Owns the callbacks of the tests; each records its calls.
class Watcher : public Object {
public:
    // One entry per callback in the order they ran, so comparing the whole list checks order and
    // number together.
    std::vector<std::string> calls;
    // A tween or a whole timeline, since both are assigned to it. It is killed from inside an
    // update, the moment when Tweener is busy stepping it.
    std::shared_ptr<Animation> killOnUpdate;
    std::shared_ptr<Sprite> probe; // records its x on each step
    std::vector<double> seen;
    void onUpdate() {
        calls.push_back("update");
        if (probe) seen.push_back(probe->x());
        // Comes after the call is logged, so the step that kills still counts as one update.
        if (killOnUpdate) killOnUpdate->kill();
    }
    void onComplete() { calls.push_back("complete"); }
    // Takes its text from callbackWith, which lets several animations share one Watcher and still
    // be told apart.
    void mark(std::string what) { calls.push_back(std::move(what)); }
    int count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
};

// Supplies a clock under the test's control, a sprite to move and a Watcher. Callbacks are tied to
// the Watcher as their owner, and some tests drop the sprite or the Watcher on purpose.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<VirtualClock>();
        // A start other than 0 makes a mix-up between clock time and time since the start show up
        // as a wrong position.
        clock->set(5000);
        // Installed before the first update(), which has to run on this clock.
        Clock::setGlobal(clock);
        Tweener::ins().killAll();
        Tweener::ins().update();
        target = std::make_shared<Sprite>();
        watcher = std::make_shared<Watcher>();
    }
    void TearDown() override {
        // Ends what the test left running while its sprite and Watcher still exist, so nothing
        // carries over into the next test.
        Tweener::ins().killAll();
        Tweener::ins().update();
    }
    // Moves on from the current time; the default is one tick of a 30 Hz loop, about 33.3 ms.
    void frame(double ms = 1000.0 / 30) {
        clock->advance(ms);
        Tweener::ins().update();
    }
    // Sets the time from a fixed start instead of adding to it, so rounding doesn't build up and
    // the numbers in a test read as its timetable. Time passed over between two calls arrives as
    // one long step.
    void at(double msFromStart, double start) {
        clock->set(start + msFromStart);
        Tweener::ins().update();
    }
    std::shared_ptr<VirtualClock> clock;
    std::shared_ptr<Sprite> target;
    std::shared_ptr<Watcher> watcher;
};

} // namespace

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    const std::vector<std::pair<const char*, Ease>> curves = {
        {"linear", Easing::linear},       {"quadIn", Easing::quadIn},         {"quadOut", Easing::quadOut},
        {"quadInOut", Easing::quadInOut}, {"backIn", Easing::backIn},         {"backOut", Easing::backOut},
        {"backInOut", Easing::backInOut}, {"elasticIn", Easing::elasticIn},   {"elasticOut", Easing::elasticOut},
        {"elasticInOut", Easing::elasticInOut}, {"bounceIn", Easing::bounceIn}, {"bounceOut", Easing::bounceOut},
        {"bounceInOut", Easing::bounceInOut},
    };
    for (const auto& [name, ease] : curves) {
        // Exact equality on purpose: a tween can land on its end value without an error only if
        // the curve gives exactly 0 and 1.
        EXPECT_EQ(ease(0), 0.0) << name;
        EXPECT_EQ(ease(1), 1.0) << name;
        // Times outside 0 to 1 are held at the nearer end.
        EXPECT_EQ(ease(-0.5), 0.0) << name << " before the start";
        EXPECT_EQ(ease(1.5), 1.0) << name << " past the end";
        // No jumps: neighbouring samples stay close (elastic moves fastest, about 15 per unit).
        double last = ease(0);
        // The samples are 0.001 apart, so a slope of 15 moves about 0.015 between two of them,
        // well under the 0.05 allowed. A wrong join between the pieces of a curve would go over
        // it.
        for (int i = 1; i <= 1000; ++i) {
            const double v = ease(i / 1000.0);
            EXPECT_LT(std::abs(v - last), 0.05) << name << " at " << i / 1000.0;
            last = v;
        }
    }
}

// Pins what tells the families apart: back leaves the range 0 to 1 at both ends, elastic
// overshoots by more than a fifth, and bounce stays inside.
TEST(EasingTest, CurvesHaveTheirShape) {
    EXPECT_DOUBLE_EQ(Easing::linear(0.25), 0.25);
    EXPECT_DOUBLE_EQ(Easing::bounceInOut(0.5), 0.5);
    EXPECT_LT(Easing::backIn(0.2), 0) << "back pulls away first";
    EXPECT_GT(Easing::backOut(0.8), 1) << "and overshoots at the other end";
    double peak = 0;
    // Takes the highest of 101 samples, because the place of the peak is not what matters.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::elasticOut(i / 100.0));
    EXPECT_GT(peak, 1.2) << "elastic out springs past its end";
    for (int i = 0; i <= 100; ++i) {
        EXPECT_LE(Easing::bounceOut(i / 100.0), 1.0) << "a bounce never passes its end";
        EXPECT_GE(Easing::bounceOut(i / 100.0), 0.0);
    }
}

TEST_F(TweenTest, ReachesItsEndValuesExactlyAtItsDuration) {
    // Neither 0.1 nor 0.3 is exact in binary, so the EXPECT_EQ on x at the end leaves no room for
    // a rounding error.
    target->setX(0.1);
    target->setAlpha(1);
    const double start = clock->nowMs();
    // setScale drives both axes, which is why scaleX and scaleY are both checked.
    Tweener::ins().to(target, 300, TweenVars().setX(0.3).setAlpha(0).setScale(2.5).setEase(Easing::elasticOut));
    at(150, start);
    EXPECT_NE(target->x(), 0.3);
    at(299, start);
    EXPECT_NE(target->scaleX(), 2.5);
    at(300, start);
    EXPECT_EQ(target->x(), 0.3);
    EXPECT_EQ(target->alpha(), 0.0);
    EXPECT_EQ(target->scaleX(), 2.5);
    EXPECT_EQ(target->scaleY(), 2.5);
    // The tween is gone within the same update that finished it, not one update later.
    EXPECT_EQ(Tweener::ins().runningCount(), 0u);
    at(400, start);
    EXPECT_EQ(target->x(), 0.3) << "a finished tween lets go";
}

TEST_F(TweenTest, LinearStepsFollowTheClock) {
    const double start = clock->nowMs();
    // No ease is set, so this also pins linear as the default: 250 of 1000 ms gives 25 and 600 ms
    // gives 60.
    Tweener::ins().to(target, 1000, TweenVars().setY(100));
    at(250, start);
    EXPECT_DOUBLE_EQ(target->y(), 25);
    at(600, start);
    EXPECT_DOUBLE_EQ(target->y(), 60);
}

TEST_F(TweenTest, DelayIsRespectedAndStartValuesAreTakenWhenItStarts) {
    target->setY(0);
    const double start = clock->nowMs();
    // The delay comes before the 100 ms and is not part of them, so the tween runs from 500 to
    // 600.
    Tweener::ins().to(target, 100, TweenVars().setY(100).setDelay(500).setOnUpdate(callback(watcher.get(), &Watcher::onUpdate)));
    at(200, start);
    target->setY(50); // moved by someone else during the delay
    at(499, start);
    EXPECT_EQ(target->y(), 50);
    EXPECT_EQ(watcher->count("update"), 0) << "no steps during the delay";
    at(550, start);
    // Half of the way from 50 to 100 is 75. Had the start been taken when the tween was made, y
    // would go from 0 and stand at 50 here.
    EXPECT_DOUBLE_EQ(target->y(), 75) << "from where it stood when the tween began";
    at(600, start);
    EXPECT_EQ(target->y(), 100);
}

TEST_F(TweenTest, OnUpdateEveryStepThenOnCompleteOnce) {
    Tweener::ins().to(target, 100, TweenVars().setAlpha(0).setOnUpdate(callback(watcher.get(), &Watcher::onUpdate))
                                       .setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    // Frames fall at 30, 60, 90 and 120 ms. The fourth passes the end at 100, so it gives the last
    // update and then the completion; the remaining six add nothing.
    for (int i = 0; i < 10; ++i) frame(30);
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"update", "update", "update", "update", "complete"}));
}

TEST_F(TweenTest, KilledFromItsOwnOnUpdate) {
    auto tween = Tweener::ins().to(target, 300, TweenVars().setX(300).setOnUpdate(callback(watcher.get(), &Watcher::onUpdate))
                                                    .setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    frame(30);
    // Set after the first frame, so the second update is the one that kills the tween, and the log
    // ends at two.
    watcher->killOnUpdate = tween;
    frame(30);
    const double stoppedAt = target->x();
    // Goes far past the 300 ms, where a tween that was still alive would reach 300 and complete.
    frame(500);
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"update", "update"}));
    EXPECT_EQ(target->x(), stoppedAt);
    EXPECT_TRUE(tween->killed());
    EXPECT_EQ(Tweener::ins().runningCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfATargetLeavesOthersRunning) {
    auto other = std::make_shared<Sprite>();
    Tweener::ins().to(target, 100, TweenVars().setX(100).setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    Tweener::ins().to(target, 100, TweenVars().setAlpha(0));
    Tweener::ins().to(other, 100, TweenVars().setX(100));
    EXPECT_TRUE(Tweener::ins().isTweening(target.get()));
    // Takes both tweens of the target, although they move different properties. No frame has run
    // yet, so x and alpha keep their first values.
    Tweener::ins().killTweensOf(target.get());
    EXPECT_FALSE(Tweener::ins().isTweening(target.get()));
    frame(200);
    EXPECT_EQ(target->x(), 0);
    EXPECT_EQ(target->alpha(), 1);
    EXPECT_EQ(other->x(), 100);
    EXPECT_EQ(watcher->count("complete"), 0);
}

TEST_F(TweenTest, OverwriteKillsTheTargetsEarlierTweens) {
    Tweener::ins().to(target, 300, TweenVars().setAlpha(1).setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    // Both tweens would end in the same frame, so the completion count is what shows that the
    // earlier one was dropped and not merely outrun.
    Tweener::ins().to(target, 300, TweenVars().setAlpha(0).setOverwrite(true));
    frame(400);
    EXPECT_EQ(target->alpha(), 0);
    EXPECT_EQ(watcher->count("complete"), 0);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsQuietly) {
    Tweener::ins().to(target, 100, TweenVars().setX(10).setOnUpdate(callback(watcher.get(), &Watcher::onUpdate))
                                       .setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    std::weak_ptr<Sprite> weak = target;
    target.reset();
    EXPECT_TRUE(weak.expired()) << "the tween doesn't keep its target";
    // Well past the end, so a tween that only skipped its missing target but still ran its
    // callbacks would be caught.
    frame(200);
    EXPECT_TRUE(watcher->calls.empty());
    EXPECT_EQ(Tweener::ins().runningCount(), 0u);
}

TEST_F(TweenTest, ACallbackWhoseOwnerDiedIsSkipped) {
    Tweener::ins().to(target, 100, TweenVars().setX(10).setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    // Only the callback depends on the watcher; the tween itself still takes the target to 10.
    watcher.reset();
    frame(200);
    EXPECT_EQ(target->x(), 10);
}

TEST_F(TweenTest, FromToSetsTheStartAtOnce) {
    target->setAlpha(1);
    // The first set of values is applied at the call and the delay holds back only the movement.
    // At 450 ms the tween is 150 of 300 ms in, hence 0.5.
    Tweener::ins().fromTo(target, 300, TweenVars().setAlpha(0), TweenVars().setAlpha(1).setDelay(300));
    EXPECT_EQ(target->alpha(), 0) << "no flash of the old value during the delay";
    frame(450);
    EXPECT_DOUBLE_EQ(target->alpha(), 0.5);
}

TEST_F(TweenTest, TimelineRunsItsItemsInOrderAfterItsDelay) {
    // Scale up, wait, scale down; a step callback on the timeline and one completion.
    target->setScaleX(0);
    target->setScaleY(0);
    auto line = Tweener::ins().timeline(TimelineVars().setDelay(100).setOnUpdate(callback(watcher.get(), &Watcher::onUpdate))
                                            .setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    // Tween::create makes a tween without starting it, and the timeline then drives it; Tweener's
    // to() would start it at once. append() places an item after the end of what is already there.
    line->append(Tween::create(target, 1000, TweenVars().setScale(1).setEase(Easing::elasticOut)))
        .appendWait(3000)
        .append(Tween::create(target, 1000, TweenVars().setScale(0).setEase(Easing::elasticOut)));
    // 1000 + 3000 + 1000; the delay of 100 is not counted. On the clock the items therefore run
    // from 100 to 1100, wait until 4100 and end at 5100.
    EXPECT_DOUBLE_EQ(line->durationMs(), 5000);
    const double start = clock->nowMs();
    at(99, start);
    EXPECT_EQ(watcher->count("update"), 0);
    EXPECT_EQ(target->scaleX(), 0);
    at(1100, start);
    EXPECT_EQ(target->scaleX(), 1);
    at(3000, start);
    EXPECT_EQ(target->scaleX(), 1) << "waiting";
    // 500 ms into the second tween, which began at 4100.
    at(4600, start);
    EXPECT_NE(target->scaleX(), 1) << "scaling down";
    EXPECT_EQ(watcher->count("complete"), 0);
    at(5100, start);
    EXPECT_EQ(target->scaleX(), 0);
    EXPECT_EQ(watcher->count("complete"), 1);
    EXPECT_EQ(watcher->calls.back(), "complete");
    // Long after the end, to show that the completion doesn't repeat.
    at(9000, start);
    EXPECT_EQ(watcher->count("complete"), 1);
}

TEST_F(TweenTest, ALongFrameStillPlaysEveryItemToItsEndInOrder) {
    auto first = std::make_shared<Watcher>();
    auto second = std::make_shared<Watcher>();
    auto line = Tweener::ins().timeline();
    line->append(Tween::create(target, 100, TweenVars().setX(10).setOnComplete(callbackWith(watcher.get(), &Watcher::mark, std::string("first")))))
        .append(Tween::create(target, 100, TweenVars().setX(20).setOnComplete(callbackWith(watcher.get(), &Watcher::mark, std::string("second")))));
    // One step of 1000 ms covers both tweens of 100 ms. Playing only the item that is current at
    // the new time would skip the first one and its callback.
    frame(1000);
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(target->x(), 20);
}

TEST_F(TweenTest, TimelineStartDelayAndBounce) {
    // A start delay of 0.1 s, then a 0.3 s drop to y = 100 with bounce at both ends.
    target->setY(0);
    auto line = Tweener::ins().timeline(TimelineVars().setDelay(100));
    line->append(Tween::create(target, 300, TweenVars().setY(100).setScaleY(1).setEase(Easing::bounceInOut)));
    const double start = clock->nowMs();
    at(100, start);
    EXPECT_EQ(target->y(), 0);
    // The drop is 150 of 300 ms in, and bounceInOut(0.5) is 0.5, so y is 50.
    at(250, start);
    EXPECT_DOUBLE_EQ(target->y(), 50);
    at(400, start);
    EXPECT_EQ(target->y(), 100);
}

TEST_F(TweenTest, KillTweensOfKillsTheTimelinesStillToMoveTheTarget) {
    auto other = std::make_shared<Sprite>();
    auto line = Tweener::ins().timeline(TimelineVars().setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    // The tweens run from 0 to 100 and from 1100 to 1200, with the wait between them.
    line->append(Tween::create(target, 100, TweenVars().setX(100))).appendWait(1000).append(Tween::create(target, 100, TweenVars().setX(0)));
    auto unrelated = Tweener::ins().timeline();
    unrelated->append(Tween::create(other, 100, TweenVars().setX(100)));
    frame(500); // in the wait: the last tween of the target is still to come
    EXPECT_EQ(target->x(), 100);
    EXPECT_TRUE(Tweener::ins().isTweening(target.get()));
    Tweener::ins().killTweensOf(target.get());
    frame(2000);
    EXPECT_EQ(target->x(), 100) << "the second tween never ran";
    EXPECT_EQ(watcher->count("complete"), 0) << "nor did the completion";
    // Tweener kills the whole timeline if it still holds work for the target. The timeline's own
    // killTweensOf, tested next, removes only the items.
    EXPECT_TRUE(line->killed());
    EXPECT_TRUE(unrelated->completed());
    EXPECT_EQ(other->x(), 100);
}

TEST_F(TweenTest, TimelineKillTweensOfKillsOnlyItsTweensOfTheTarget) {
    auto other = std::make_shared<Sprite>();
    auto line = Tweener::ins().timeline(TimelineVars().setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    // Both are inserted at 0, so they run side by side, where append() would put one after the
    // other.
    line->insert(Tween::create(target, 100, TweenVars().setX(100)), 0).insert(Tween::create(other, 100, TweenVars().setX(100)), 0);
    frame(50);
    line->killTweensOf(target.get());
    // The clock now stands at 150, past the end of both. x stays at 50, where the kill at 50 ms
    // caught it, and the other sprite arrives.
    frame(100);
    EXPECT_DOUBLE_EQ(target->x(), 50);
    EXPECT_EQ(other->x(), 100);
    EXPECT_EQ(watcher->count("complete"), 1) << "the timeline itself runs out";
}

TEST_F(TweenTest, KillingTheTimelineFromAnItemsCallbackStopsIt) {
    auto line = Tweener::ins().timeline(TimelineVars().setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
    line->append(Tween::create(target, 100, TweenVars().setX(100).setOnUpdate(callback(watcher.get(), &Watcher::onUpdate))))
        .append(Tween::create(target, 100, TweenVars().setX(0)));
    watcher->killOnUpdate = line;
    // This one step would cover both tweens, so the timeline has to look again after each callback
    // whether it was killed. Otherwise the second tween would take x back to 0.
    frame(1000);
    EXPECT_EQ(watcher->count("update"), 1);
    EXPECT_EQ(watcher->count("complete"), 0);
    EXPECT_EQ(target->x(), 100) << "the second tween never ran";
}

TEST_F(TweenTest, TweensAddedFromACallbackStartOnTheNextUpdate) {
    // Starts another tween while Tweener is in the middle of an update, so adding one must not
    // disturb the pass over the running ones.
    class Chainer : public Object {
    public:
        std::shared_ptr<Sprite> target;
        void chain() { Tweener::ins().to(target, 100, TweenVars().setX(50)); }
    };
    auto chainer = std::make_shared<Chainer>();
    chainer->target = target;
    Tweener::ins().to(target, 100, TweenVars().setAlpha(0).setOnComplete(callback(chainer.get(), &Chainer::chain)));
    frame(100);
    // The new tween is registered but not stepped in the update that created it.
    EXPECT_EQ(target->x(), 0);
    EXPECT_EQ(Tweener::ins().runningCount(), 1u);
    frame(50);
    // Its time counts from the update that added it, so 50 of 100 ms gives half of 50.
    EXPECT_DOUBLE_EQ(target->x(), 25);
}

namespace {

// A tween of a whole number of ticks ends on the same tick of its life whichever tick it began
// on, although no tick's time is exact in binary: a screen's fade that starts a battle must
// not start it a tick late for having begun at another moment.
TEST_F(TweenTest, AWholeNumberOfTicksEndsAfterExactlyThoseTicksWhateverTheStartTick) {
    // Milliseconds and the ticks they must take at 30 per second: 300 × 30 / 1000 = 9.
    const std::pair<double, long long> lengths[] = {{300, 9}, {500, 15}, {1000, 30}};
    for (const auto& [ms, ticks] : lengths) {
        // Strides of 1009 give 199 start ticks per length, spread over small and large clock
        // values, since rounding changes with the size of the number.
        for (long long start = 1; start < 200000; start += 1009) {
            watcher->calls.clear();
            // Worked out from the tick number each time, not added up. A tween of 300 ms begun on
            // tick 1, at 33.33 ms, has to end on tick 10, at 333.33 ms, even if the sum comes out
            // a hair above that tick's own time. The clock jumps back when the next length begins,
            // which is harmless because the previous tween has already finished.
            clock->set(static_cast<double>(start) * 1000.0 / 30.0);
            Tweener::ins().to(target, ms, TweenVars().setX(10).setOnComplete(callback(watcher.get(), &Watcher::onComplete)));
            long long n = start;
            // Five ticks of slack let a late end be counted and reported, while a tween that never
            // ends can't keep the loop going.
            while (watcher->count("complete") == 0 && n < start + ticks + 5) {
                ++n;
                clock->set(static_cast<double>(n) * 1000.0 / 30.0);
                Tweener::ins().update();
            }
            ASSERT_EQ(n - start, ticks) << ms << " ms begun on tick " << start;
        }
    }
}

} // namespace
