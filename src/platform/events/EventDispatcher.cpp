#include "platform/events/EventDispatcher.hpp"

#include <algorithm>

namespace platform {

void EventDispatcher::addEventListener(const std::string& type, const Listener& l) {
    if (!l) return;
    auto& list = listeners_[type];
    // A listener whose owner is gone no longer counts: a new object at the same address must be
    // able to register the same method.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Listener& e) { return !e.alive(); }), list.end());
    for (const auto& existing : list)
        if (existing.sameAs(l)) return;
    list.push_back(l);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& l) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Listener& e) { return e.sameAs(l); }),
               list.end());
    if (list.empty()) listeners_.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return listenerCount(type) > 0;
}

size_t EventDispatcher::listenerCount(const std::string& type) const {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const Listener& l) { return l.alive(); }));
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // This object may be released by one of its own listeners; keep it for the dispatch.
    auto hold = weak_from_this().lock();
    setTarget(event, this);
    callListeners(event);
    return !event.isDefaultPrevented();
}

void EventDispatcher::callListeners(Event& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return;
    // Snapshot: changes made by the listeners affect the next dispatch, not this one.
    const std::vector<Listener> snapshot = it->second;
    setCurrentTarget(event, this);
    for (const auto& l : snapshot) l(event);
    // Forget listeners whose owners are gone (the map entry may have been removed meanwhile).
    auto again = listeners_.find(event.type());
    if (again != listeners_.end()) {
        auto& list = again->second;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Listener& l) { return !l.alive(); }),
                   list.end());
        if (list.empty()) listeners_.erase(again);
    }
}

} // namespace platform
