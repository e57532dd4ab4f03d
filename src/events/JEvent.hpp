#pragma once
#include <any>
#include <memory>
#include <string>

#include "platform/events/Event.hpp"

namespace velmora {

// Base of every game event: a type and one data object. Each family of game events derives from
// it with a private prefix in front of its type names, so families never collide on the bus.
class JEvent : public platform::Event {
public:
    explicit JEvent(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable), data(std::move(data)) {}

    std::any data;

    // A new JEvent (never a subclass) with the same type, data and flags.
    std::unique_ptr<platform::Event> clone() const override;
    std::unique_ptr<JEvent> cloneJEvent() const {
        return std::make_unique<JEvent>(type(), data, bubbles(), cancelable());
    }
};

} // namespace velmora
