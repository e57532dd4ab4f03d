#include "platform/loader/LoadQueue.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/loader/Loader.hpp"

namespace platform {

namespace {
bool& existed() {
    static bool flag = false;
    return flag;
}
} // namespace

LoadQueue& LoadQueue::ins() {
    static LoadQueue queue;
    return queue;
}

LoadQueue::LoadQueue() {
    if (existed()) throw std::logic_error("LoadQueue has already existed");
    existed() = true;
}

uint64_t LoadQueue::enqueue(std::shared_ptr<Loader> loader) {
    entries_.push_back({++lastTicket_, std::move(loader)});
    return lastTicket_;
}

size_t LoadQueue::pending() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return e.loader->ticket_ == e.ticket; }));
}

void LoadQueue::clear() {
    auto dropped = std::move(entries_);
    entries_.clear();
    for (auto& e : dropped)
        if (e.loader->ticket_ == e.ticket) e.loader->reset();
}

void LoadQueue::update() {
    const uint64_t askedBefore = lastTicket_; // later requests wait for the next frame
    size_t budget = BYTES_PER_FRAME;
    while (!entries_.empty()) {
        const Entry entry = entries_.front(); // holds the loader through its events
        if (entry.ticket > askedBefore) break;
        if (entry.loader->ticket_ != entry.ticket) { // closed or started again
            entries_.pop_front();
            continue;
        }
        if (budget == 0) break;
        const Loader::Outcome outcome = entry.loader->step(budget);
        if (outcome != Loader::Outcome::Running) entries_.pop_front();
        // Listeners may load, close and ask for more: the queue is in order before they run.
        entry.loader->deliver(outcome, entry.ticket);
        if (outcome == Loader::Outcome::Running) break;
    }
}

} // namespace platform
