#pragma once
#include "platform/events/Event.hpp"

namespace platform {

// Key codes the game cares about: the device's back and menu keys, and common desktop keys.
namespace Keys {
constexpr int BACK = 0x01000016;
constexpr int MENU = 0x01000012;
constexpr int ESCAPE = 27;
constexpr int DELETE_KEY = 46;
constexpr int ENTER = 13;
constexpr int SPACE = 32;
constexpr int PAUSE = 19;
} // namespace Keys

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, int keyCode)
        : Event(std::move(type), false, /*cancelable*/ true), keyCode(keyCode) {}

    int keyCode = 0;
    // The modifier keys held with it.
    bool shiftKey = false, ctrlKey = false, altKey = false;

    std::unique_ptr<Event> clone() const override { return std::make_unique<KeyboardEvent>(*this); }
};

} // namespace platform
