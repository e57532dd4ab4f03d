#pragma once
#include "platform/events/Event.hpp"

namespace platform {

// Pointer events. Coordinates are given on the stage and in the current target's space.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    MouseEvent(std::string type, bool bubbles, double stageX, double stageY)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY) {}

    double stageX = 0, stageY = 0;
    // Filled in for the current target while its listeners run.
    double localX = 0, localY = 0;
    // MOUSE_WHEEL: lines scrolled, positive away from the user.
    double delta = 0;

    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }
};

} // namespace platform
