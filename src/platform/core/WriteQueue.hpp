#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Work on files done one job after another, in the order given, on a thread of its own, so
// that the thread that gives it (a frame of the game) never waits for a disk: flushing a file
// to the disk costs a millisecond on a quick one and far more on a slow or busy one.
// Whoever reads or writes the same files in step calls finish() first, which waits for every
// job given before it. The thread starts with the first job; destroying the queue runs the
// jobs still waiting, then ends the thread.
class WriteQueue {
public:
    using Job = std::function<void()>;

    WriteQueue() = default;
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Queues `job`; it must hold everything it uses (it runs later, on the queue's thread).
    void add(Job job);
    // Returns once every job added so far has run.
    void finish();

private:
    void run();
    static void runAlone(const Job& job);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool running_ = false; // a job taken from jobs_ is running
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace platform
