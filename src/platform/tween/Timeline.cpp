/*
 * Plays animations at set offsets on a shared time line. Placing an item keeps the list sorted by
 * start and extends the end; each step takes off the timeline's own delay and passes every due,
 * unfinished item its own elapsed time. onUpdate follows the items, and onComplete comes once the
 * end is reached.
 */
#include "platform/tween/Timeline.hpp"

#include <algorithm>

namespace platform {

Timeline::Timeline(TimelineVars vars) : vars_(std::move(vars)) { vars_.delayMs = std::max(0.0, vars_.delayMs); }

std::shared_ptr<Timeline> Timeline::create(TimelineVars vars) {
    return std::shared_ptr<Timeline>(new Timeline(std::move(vars)));
}

// After a 300 ms item and a 200 ms wait, the next item starts at 500.
Timeline& Timeline::append(std::shared_ptr<Animation> item) { return insert(std::move(item), end_); }

Timeline& Timeline::appendWait(double ms) {
    end_ += std::max(0.0, ms);
    return *this;
}

Timeline& Timeline::insert(std::shared_ptr<Animation> item, double atMs) {
    if (!item || item.get() == this) return *this;
    atMs = std::max(0.0, atMs);
    // upper_bound lands after equal starts, which keeps them in the order placed.
    auto at = std::upper_bound(items_.begin(), items_.end(), atMs,
                               [](double t, const Item& i) { return t < i.startMs; });
    const double itemEnd = atMs + item->totalMs();
    items_.insert(at, Item{atMs, std::move(item)});
    // An item inserted early must not shorten the timeline.
    end_ = std::max(end_, itemEnd);
    return *this;
}

bool Timeline::advanceTo(double elapsedMs) {
    if (finished()) return true;
    if (elapsedMs < vars_.delayMs) return false;
    const double local = elapsedMs - vars_.delayMs;
    // Items placed by the callbacks of this step take part from the next step on.
    const std::vector<Item> snapshot = items_;
    for (const Item& item : snapshot) {
        // The list is sorted, so nothing after this item is due either.
        if (local < item.startMs) break;
        if (!item.anim->finished()) item.anim->advanceTo(local - item.startMs);
        if (killed_) return true; // an item's callback killed the timeline
    }
    vars_.onUpdate();
    if (killed_) return true;
    if (local < end_) return false;
    completed_ = true;
    vars_.onComplete();
    return true;
}

void Timeline::killTweensOf(const DisplayObject* target) {
    for (const Item& item : items_) item.anim->killTweensOf(target);
}

bool Timeline::involves(const DisplayObject* target) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Item& i) { return !i.anim->finished() && i.anim->involves(target); });
}

} // namespace platform
