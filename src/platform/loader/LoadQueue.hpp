#pragma once
#include <cstdint>
#include <deque>
#include <memory>

namespace platform {

class Loader;

// The loads waiting, in the order they were asked for. update() (once per frame, by the host)
// works through them from the front with a budget of bytes per frame, so large files spread
// over frames, and a load asked for during an update waits for the next one.
class LoadQueue {
public:
    static constexpr size_t BYTES_PER_FRAME = 4u << 20;

    static LoadQueue& ins();
    LoadQueue();
    LoadQueue(const LoadQueue&) = delete;
    LoadQueue& operator=(const LoadQueue&) = delete;

    void update();
    // Loads not finished yet.
    size_t pending() const;
    // Drops every waiting load without events.
    void clear();

private:
    friend class Loader;
    uint64_t enqueue(std::shared_ptr<Loader> loader);

    struct Entry {
        uint64_t ticket;
        std::shared_ptr<Loader> loader;
    };
    std::deque<Entry> entries_;
    uint64_t lastTicket_ = 0;
};

} // namespace platform
