/*
 * Reports a bar's progress; ProgressBar passes the ratio, not the value, as a double in `data`.
 */
#pragma once
#include "component/event/UIEvent.hpp"

namespace velmora {

class ProgressEvent : public UIEvent {
public:
    static constexpr const char* PROGRESSING = "progressing";

    explicit ProgressEvent(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false)
        : UIEvent(std::move(type), std::move(data), bubbles, cancelable) {}
};

} // namespace velmora
