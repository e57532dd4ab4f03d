#pragma once
#include <any>
#include <memory>
#include <string>

#include "platform/events/Event.hpp"

namespace velmora {

// Base of the controls' events, dispatched on the controls themselves (never on the bus).
class UIEvent : public platform::Event {
public:
    explicit UIEvent(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), data(std::move(data)) {}

    std::any data;

    std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<UIEvent>(type(), data, bubbles(), cancelable());
    }
};

} // namespace velmora
