/*
 * Names the notices a button sends about the pointer and its clicks. They don't bubble by default,
 * so a listener belongs on the button itself, as RadioGroup and TabBar do it.
 */
#pragma once
#include "component/event/UIEvent.hpp"

namespace velmora {

class ButtonEvent : public UIEvent {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOWN = "down";
    static constexpr const char* UP = "up";
    static constexpr const char* OVER = "over";
    static constexpr const char* OUT = "out";
    static constexpr const char* MOVE = "move"; // never dispatched

    explicit ButtonEvent(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false)
        : UIEvent(std::move(type), std::move(data), bubbles, cancelable) {}
};

} // namespace velmora
