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
    // The other buttons: press and release on the hit object, and a click when both land on
    // the same one. They never make the left button's events.
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* RIGHT_CLICK = "rightClick";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* MIDDLE_CLICK = "middleClick";
    // The wheel turned, on the object under the pointer; `delta` in notches, up (away) positive.
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    MouseEvent(std::string type, bool bubbles, double stageX, double stageY)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY) {}

    double stageX = 0, stageY = 0;
    // Filled in for the current target while its listeners run.
    double localX = 0, localY = 0;
    // The modifier keys held when the event happened.
    bool shiftKey = false, ctrlKey = false, altKey = false;
    // Wheel notches (MOUSE_WHEEL only).
    int delta = 0;

    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseEvent>(*this); }
};

} // namespace platform
