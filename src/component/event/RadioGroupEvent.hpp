/*
 * Reports which radio option was clicked or pointed at; RadioGroup passes the option's index as an
 * int in `data`.
 */
#pragma once
#include "component/event/UIEvent.hpp"

namespace velmora {

class RadioGroupEvent : public UIEvent {
public:
    static constexpr const char* ITEM_CLICK = "item_click";
    static constexpr const char* ITEM_OVER = "item_over";

    explicit RadioGroupEvent(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false)
        : UIEvent(std::move(type), std::move(data), bubbles, cancelable) {}
};

} // namespace velmora
