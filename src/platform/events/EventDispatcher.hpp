#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Callback.hpp"
#include "platform/events/Event.hpp"

namespace platform {

using Listener = Callback<void(Event&)>;

// listener(this, &T::onClick) where onClick takes Event& or a subclass of it (MouseEvent&,
// KeyboardEvent&, ...). The identity is (this, method); an event of another class is skipped.
template <class T, class U, class E>
    requires std::is_base_of_v<U, T> && std::is_base_of_v<Object, T> && std::is_base_of_v<Event, E>
Listener listener(T* self, void (U::*method)(E&)) {
    const Object* owner = static_cast<const Object*>(self);
    return Listener(detail::makeKey(owner, method), owner->lifeToken(), owner, [self, method](Event& e) {
        if constexpr (std::is_same_v<E, Event>) {
            (self->*method)(e);
        } else if (auto* typed = dynamic_cast<E*>(&e)) {
            (self->*method)(*typed);
        }
    });
}

// Named events with listeners called synchronously, in order of registration. A dispatch
// works on a snapshot: listeners removed during it are still called in it, listeners added
// during it are first called by the next dispatch. A listener whose owner is gone is skipped.
class EventDispatcher : public Object {
public:
    // Adding the same listener (same identity) for the same type twice has no further effect.
    void addEventListener(const std::string& type, const Listener& listener);
    void removeEventListener(const std::string& type, const Listener& listener);
    bool hasEventListener(const std::string& type) const;
    size_t listenerCount(const std::string& type) const;
    // Forgets every listener of every type (a dispatch under way still runs its snapshot).
    void removeAllEventListeners() { listeners_.clear(); }

    // Sets the target and calls the listeners; returns false when the default was prevented.
    // Display objects override this to add bubbling through their parents.
    virtual bool dispatchEvent(Event& event);

    template <class T, class U, class E>
    void on(const std::string& type, T* self, void (U::*method)(E&)) {
        addEventListener(type, listener(self, method));
    }
    template <class T, class U, class E>
    void off(const std::string& type, T* self, void (U::*method)(E&)) {
        removeEventListener(type, listener(self, method));
    }

protected:
    // Runs this object's listeners for the event, with this object as the current target.
    void callListeners(Event& event);
    static void setTarget(Event& event, EventDispatcher* target) { event.target_ = target; }
    static void setCurrentTarget(Event& event, EventDispatcher* current) { event.currentTarget_ = current; }

private:
    std::unordered_map<std::string, std::vector<Listener>> listeners_;
};

} // namespace platform
