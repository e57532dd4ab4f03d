/*
 * Drives the shared TimeManager by hand, with a virtual clock for the time and a plain event
 * dispatcher for the stage. A test registers callbacks, moves the clock on, sends ENTER_FRAME, and
 * then compares the log or the manager's entries with what the passes should have done. The
 * manager is a single instance that outlives a test, so it is stopped before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "manager/timeManager/TimeManager.hpp"
#include "platform/time/Clock.hpp"

using velmora::TimeManager;

namespace {

// Records every call it gets, in order, with the parameters it was given.
class Probe : public platform::Object {
public:
    Probe(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void tick() { log_.push_back(name_); }
    // Writes the call as name(p1,p2): the parameters 9 and "y" given to d read d(9,y), and none
    // read d(). The pointer form of any_cast gives null on another type instead of throwing, so a
    // parameter that is neither int nor std::string leaves its place empty.
    void withArgs(const TimeManager::Params& p) {
        std::string entry = name_ + "(";
        for (size_t i = 0; i < p.size(); ++i) {
            if (i) entry += ",";
            if (auto* n = std::any_cast<int>(&p[i])) entry += std::to_string(*n);
            else if (auto* s = std::any_cast<std::string>(&p[i])) entry += *s;
        }
        log_.push_back(entry + ")");
    }
    // Each call builds a new callback. The manager matches by object and method, so two results of
    // cb() name the same entry, while cb() and pcb() of one probe name two.
    platform::Callback<void()> cb() { return platform::callback(this, &Probe::tick); }
    TimeManager::ParamCall pcb() { return platform::callback(this, &Probe::withArgs); }

    std::vector<std::string>& log_;
    std::string name_;
};

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<platform::VirtualClock>();
        // Times in the tests count from here: a timer of 100 ms added at once is first due at
        // 1100.
        clock->set(1000);
        platform::Clock::setGlobal(clock);
        stage = std::make_shared<platform::EventDispatcher>();
        // Comes before the new stage is given, because a manager still running would move on to
        // that stage with its old entries.
        tm().stop();
        tm().initStage(stage);
    }
    void TearDown() override { tm().stop(); }

    static TimeManager& tm() { return TimeManager::ins(); }
    // One display frame: the clock moves on, then the stage notifies.
    void frame(double ms = 1000.0 / 30) {
        // The time has to change first, as the pass started by the event reads it. frame(0) gives
        // one more pass at an unchanged time.
        clock->advance(ms);
        platform::Event e(platform::Event::ENTER_FRAME);
        stage->dispatchEvent(e);
    }
    std::unique_ptr<Probe> probe(const std::string& name) { return std::make_unique<Probe>(log, name); }

    std::shared_ptr<platform::VirtualClock> clock;
    std::shared_ptr<platform::EventDispatcher> stage;
    std::vector<std::string> log;
};

TEST_F(TimeManagerTest, SecondConstructionFailsWithItsMessage) {
    tm();
    try {
        TimeManager again;
        FAIL() << "second construction must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "TimerUtil instance has already existed");
    }
}

TEST_F(TimeManagerTest, PassesRunFramesThenTimersThenDelays) {
    // Registered in the reverse of the expected order, so the log shows the order of the passes
    // and not that of the adds. With an interval of 0 the timer and the delay are due in the very
    // first frame.
    auto d = probe("delay"), t = probe("timer"), f = probe("frame");
    tm().add(TimeManager::DELAY, d->cb(), 0);
    tm().add(TimeManager::TIMER, t->cb(), 0);
    tm().add(TimeManager::FRAME, f->cb());
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "timer", "delay"}));
}

TEST_F(TimeManagerTest, ReAddReplacesTypeIntervalParamsTimeAndMovesToEnd) {
    auto a = probe("a"), b = probe("b");
    tm().add(TimeManager::TIMER, a->pcb(), 100, {1});
    tm().add(TimeManager::FRAME, b->cb());
    clock->advance(50);
    tm().add(TimeManager::DELAY, a->pcb(), 500, {2});

    auto entries = tm().entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, TimeManager::FRAME);
    EXPECT_EQ(entries[1].type, TimeManager::DELAY);
    EXPECT_EQ(entries[1].interval, 500);
    // The re-add came at 1000 + 50, so the delay is due at 1550; the timer it replaced would have
    // been due at 1100.
    EXPECT_EQ(entries[1].time, 1050);

    frame(499); // 499 ms after the re-add: not yet, and the old timer of 100 ms is gone
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    frame(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "b", "a(2)"}));
    EXPECT_EQ(tm().count(TimeManager::DELAY), 0u);
}

TEST_F(TimeManagerTest, RemoveCountsEntriesFoundByTheSameBoundMethod) {
    auto a = probe("a");
    tm().add(TimeManager::TIMER, a->cb(), 100);
    // A freshly made callback of the same (object, method) finds the entry.
    EXPECT_EQ(tm().remove(platform::callback(a.get(), &Probe::tick)), 1u);
    EXPECT_EQ(tm().remove(a->cb()), 0u);
    auto never = probe("never");
    EXPECT_EQ(tm().remove(never->cb()), 0u);
    // Another method of the same object is another callback.
    tm().add(TimeManager::TIMER, a->cb(), 100);
    EXPECT_EQ(tm().remove(a->pcb()), 0u);
    EXPECT_EQ(tm().entries().size(), 1u);
}

TEST_F(TimeManagerTest, TimerHeldBackMakesUpOneMissedCallPerFrameWithoutDrift) {
    auto t = probe("t");
    tm().add(TimeManager::TIMER, t->cb(), 1000); // due at 2000, 3000, 4000, 5000 ...
    frame(3500);                                 // now 4500: three calls are owed
    EXPECT_EQ(log.size(), 1u);
    frame(1);
    EXPECT_EQ(log.size(), 2u);
    frame(1);
    EXPECT_EQ(log.size(), 3u);
    frame(1); // caught up: next due at 5000
    EXPECT_EQ(log.size(), 3u);
    frame(496); // 4999
    EXPECT_EQ(log.size(), 3u);
    // Due times follow from the first one, not from when the calls were made: the third call came
    // at 4502, and counting 1000 on from there would give 5502.
    frame(1); // 5000 exactly
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TimeManagerTest, DefaultIntervalTimerFiresOnEveryFrameAtThirtyFps) {
    auto t = probe("t");
    tm().add(TimeManager::TIMER, t->cb());
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_EQ(log.size(), 90u);
}

TEST_F(TimeManagerTest, PauseKeepsTimesAndCatchesUpAfterStart) {
    auto t = probe("t");
    tm().add(TimeManager::TIMER, t->cb(), 100);
    tm().pause();
    EXPECT_FALSE(tm().running());
    frame(350);
    EXPECT_TRUE(log.empty());
    tm().start();
    tm().start(); // listening exactly once
    // The clock stands still at 1350, with calls owed for 1100, 1200 and 1300. The first three
    // passes make one each, and the fourth finds nothing due before 1400.
    frame(0);
    frame(0);
    frame(0);
    frame(0);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TimeManagerTest, DelayFiresOnceAndMayRegisterItselfAgain) {
    struct Again : platform::Object {
        int calls = 0;
        bool repeat = true;
        void fire() {
            ++calls;
            if (repeat) {
                repeat = false;
                TimeManager::ins().add(TimeManager::DELAY, platform::callback(this, &Again::fire), 200);
            }
        }
    } again;
    tm().add(TimeManager::DELAY, platform::callback(&again, &Again::fire), 200);
    frame(199);
    EXPECT_EQ(again.calls, 0);
    frame(1);
    EXPECT_EQ(again.calls, 1);
    // The entry made inside the callback survives the end of the one that called it, although both
    // have the same callback. It was added at 1200, so it is due at 1400.
    EXPECT_EQ(tm().count(TimeManager::DELAY), 1u);
    frame(199);
    EXPECT_EQ(again.calls, 1);
    frame(1);
    EXPECT_EQ(again.calls, 2);
    frame(1000);
    EXPECT_EQ(again.calls, 2);
    EXPECT_TRUE(tm().entries().empty());
}

TEST_F(TimeManagerTest, RegisteredParamsReachTimersAndDelaysButNeverFrames) {
    auto f = probe("f"), t = probe("t"), d = probe("d");
    tm().add(TimeManager::FRAME, f->pcb(), 30, {7, std::string("x")});
    tm().add(TimeManager::TIMER, t->pcb(), 10, {8});
    tm().add(TimeManager::DELAY, d->pcb(), 10, {9, std::string("y")});
    frame();
    // Both intervals of 10 ms have passed within the frame's 33.3 ms. The frame call gets an empty
    // list although its entry was given two parameters, hence f().
    EXPECT_EQ(log, (std::vector<std::string>{"f()", "t(8)", "d(9,y)"}));
}

// Snapshot rules: what a callback changes shows only in later passes.
class Meddler : public platform::Object {
public:
    explicit Meddler(std::vector<std::string>& log) : log(log) {}
    std::vector<std::string>& log;
    std::function<void()> onFirst;
    void first() {
        log.push_back("first");
        if (onFirst) onFirst();
    }
    void second() { log.push_back("second"); }
    void late() { log.push_back("late"); }
};

TEST_F(TimeManagerTest, FrameCallbackRemovingALaterOneDoesNotPreventItsCallThisFrame) {
    Meddler m(log);
    m.onFirst = [&] { tm().remove(platform::callback(&m, &Meddler::second)); };
    tm().add(TimeManager::FRAME, platform::callback(&m, &Meddler::first));
    tm().add(TimeManager::FRAME, platform::callback(&m, &Meddler::second));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(TimeManagerTest, EntryAddedDuringAPassWaitsForTheNextPassOfItsType) {
    Meddler m(log);
    m.onFirst = [&] {
        tm().add(TimeManager::FRAME, platform::callback(&m, &Meddler::late));
        tm().add(TimeManager::TIMER, platform::callback(&m, &Meddler::second), 0);
    };
    tm().add(TimeManager::FRAME, platform::callback(&m, &Meddler::first));
    frame();
    // The timer with interval 0 is tested in the same frame's later timer pass; the new
    // per-frame call first runs next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TimeManagerTest, DelayRemovedByAnEarlierDelayIsStillCalledButItsNewEntryStays) {
    Meddler m(log);
    // first re-registers second; the old entry of second is in this pass's snapshot.
    m.onFirst = [&] { tm().add(TimeManager::DELAY, platform::callback(&m, &Meddler::second), 500); };
    tm().add(TimeManager::DELAY, platform::callback(&m, &Meddler::first), 0);
    tm().add(TimeManager::DELAY, platform::callback(&m, &Meddler::second), 0);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // The entry of second was replaced while the old one was still waiting in the snapshot.
    // Dropping that spent entry by its callback alone would take the new one too, as the callbacks
    // are equal.
    ASSERT_EQ(tm().entries().size(), 1u);
    EXPECT_EQ(tm().entries()[0].interval, 500);
}

TEST_F(TimeManagerTest, CallbackOfADestroyedOwnerIsSkippedAndForgotten) {
    auto a = probe("a");
    tm().add(TimeManager::FRAME, a->cb());
    tm().add(TimeManager::TIMER, a->pcb(), 0);
    a.reset();
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(tm().entries().empty());
}

TEST_F(TimeManagerTest, AddBeforeTheStageIsKnownStartsTheClockOnceItIs) {
    // Takes away the stage that SetUp gave, so add has nothing to listen to; the entry is kept and
    // running waits for a stage.
    tm().initStage(nullptr);
    auto a = probe("a");
    tm().add(TimeManager::FRAME, a->cb());
    EXPECT_FALSE(tm().running());
    tm().initStage(stage);
    EXPECT_TRUE(tm().running());
    frame();
    EXPECT_EQ(log.size(), 1u);
    // Moving to another stage takes the clock along, once.
    auto other = std::make_shared<platform::EventDispatcher>();
    tm().initStage(other);
    EXPECT_EQ(stage->listenerCount(platform::Event::ENTER_FRAME), 0u);
    EXPECT_EQ(other->listenerCount(platform::Event::ENTER_FRAME), 1u);
}

TEST_F(TimeManagerTest, StopEmptiesTheStoreAndStopsListening) {
    auto a = probe("a");
    tm().add(TimeManager::FRAME, a->cb());
    EXPECT_TRUE(tm().running());
    EXPECT_EQ(stage->listenerCount(platform::Event::ENTER_FRAME), 1u);
    tm().stop();
    EXPECT_FALSE(tm().running());
    EXPECT_EQ(stage->listenerCount(platform::Event::ENTER_FRAME), 0u);
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(tm().entries().empty());
}

} // namespace

// Game time reads n * 1000 / 30 at tick n, which no double holds exactly. A timer or a delay
// whose interval is a whole number of ticks must still come due after exactly that many ticks,
// whichever tick it was added on: otherwise a battle would play differently for starting at
// another moment of the run.
TEST_F(TimeManagerTest, AWholeNumberOfTicksIsDueAfterExactlyThoseTicksWhateverTheStartTick) {
    struct Case {
        int type;
        double interval;
        long long ticks; // after which it is first due
    };
    const Case cases[] = {{TimeManager::TIMER, 100, 3}, {TimeManager::TIMER, 1000, 30},
                          {TimeManager::DELAY, 500, 15}, {TimeManager::DELAY, 3000, 90}};
    auto p = probe("due");
    for (const Case& c : cases) {
        // Ticks at multiples of 3 fall on whole milliseconds, the others are rounded. 997 leaves 1
        // when divided by 3, so the starts 1, 998, 1995 and so on take the three remainders in
        // turn, up to large times where doubles are coarser.
        for (long long start = 1; start < 200000; start += 997) {
            tm().stop();
            tm().initStage(stage);
            log.clear();
            clock->set(static_cast<double>(start) * 1000.0 / 30.0);
            tm().add(c.type, p->cb(), c.interval);
            long long n = start;
            // Ends at the first call, or five ticks past the expected one, so a callback that does
            // not come fails the check below instead of looping on. A timer of 100 ms added on
            // tick 1 is called on tick 4, which gives 3.
            while (log.empty() && n < start + c.ticks + 5) {
                ++n;
                // Computed from the tick number, not summed up as frame() does, so the rounding of
                // a tick's time does not depend on the start.
                clock->set(static_cast<double>(n) * 1000.0 / 30.0);
                platform::Event e(platform::Event::ENTER_FRAME);
                stage->dispatchEvent(e);
            }
            ASSERT_EQ(n - start, c.ticks) << "interval " << c.interval << " added on tick " << start;
        }
    }
}
