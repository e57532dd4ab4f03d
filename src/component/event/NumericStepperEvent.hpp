/*
 * Reports a stepper's accepted value; NumericStepper passes it as an int in `data`. Bubbles by
 * default, unlike ButtonEvent.
 */
#pragma once
#include "component/event/UIEvent.hpp"

namespace velmora {

class NumericStepperEvent : public UIEvent {
public:
    static constexpr const char* NUMBER_CHANGED = "number_changed";

    explicit NumericStepperEvent(std::string type, std::any data = {}, bool bubbles = true, bool cancelable = false)
        : UIEvent(std::move(type), std::move(data), bubbles, cancelable) {}
};

} // namespace velmora
