#include "platform/core/WriteQueue.hpp"

#include <cstdio>
#include <exception>

namespace platform {

WriteQueue::~WriteQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void WriteQueue::add(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread(&WriteQueue::run, this);
    }
    changed_.notify_all();
}

void WriteQueue::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void WriteQueue::runAlone(const Job& job) {
    // A job that fails says so in its own way; one that throws must not end the thread, and
    // with it every write after it.
    try {
        job();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora: a file could not be written: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "velmora: a file could not be written\n");
    }
}

void WriteQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping still runs what was given: a queued write is one the player expects kept.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        runAlone(job);
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

} // namespace platform
