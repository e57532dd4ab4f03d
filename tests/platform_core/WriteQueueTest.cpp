/*
 * Checks that jobs given to a WriteQueue run one after another on another thread, in the order
 * given. Jobs write numbers into a Log, and a test reads the list back once finish() or the
 * queue's destructor has waited for them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/WriteQueue.hpp"

using platform::WriteQueue;

namespace {

// What the jobs did, in the order they did it, seen from the thread that gave them.
struct Log {
    std::mutex mutex;
    std::vector<int> done;
    std::thread::id ranOn;
    void add(int n) {
        std::lock_guard lock(mutex);
        done.push_back(n);
        ranOn = std::this_thread::get_id();
    }
    std::vector<int> seen() {
        std::lock_guard lock(mutex);
        return done;
    }
};

} // namespace

TEST(WriteQueueTest, JobsRunInTheOrderGivenOffTheGivingThreadAndFinishWaitsForAll) {
    WriteQueue queue;
    Log log;
    std::atomic<bool> release = false;
    // The first job holds the queue up, so the others pile up behind it.
    queue.add([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        log.add(0);
    });
    for (int i = 1; i < 50; ++i) queue.add([&log, i] { log.add(i); });
    // Job 0 spins until release is set, so nothing can be logged yet. An add() that ran its job
    // itself would hang on that first one.
    EXPECT_TRUE(log.seen().empty()) << "add() does not wait for the job";
    release = true;
    queue.finish();
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i) expected[size_t(i)] = i;
    EXPECT_EQ(log.seen(), expected);
    EXPECT_NE(log.ranOn, std::this_thread::get_id());
}

TEST(WriteQueueTest, FinishOnAQueueGivenNothingReturns) {
    WriteQueue queue;
    queue.finish();
    Log log;
    queue.add([&] { log.add(1); });
    queue.finish();
    queue.finish();
    EXPECT_EQ(log.seen(), std::vector<int>{1});
}

TEST(WriteQueueTest, JobsStillWaitingRunBeforeTheQueueGoes) {
    // Declared outside the block so that it outlives the queue, whose waiting jobs still write to
    // it.
    Log log;
    {
        WriteQueue queue;
        queue.add([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
        for (int i = 0; i < 5; ++i) queue.add([&log, i] { log.add(i); });
    }
    EXPECT_EQ(log.seen(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(WriteQueueTest, AJobThatThrowsLeavesTheOthersToRun) {
    WriteQueue queue;
    Log log;
    queue.add([&] { log.add(1); });
    queue.add([] { throw std::runtime_error("disk gone"); });
    // An int is no std::exception, so only a catch-all handler stops it; an exception that leaves
    // a thread's function ends the whole program.
    queue.add([] { throw 7; });
    queue.add([&] { log.add(2); });
    queue.finish();
    EXPECT_EQ(log.seen(), (std::vector<int>{1, 2}));
}
