/*
 * Defines the event a tile item sends when clicked; it bubbles by default and carries the item as
 * data.
 */
#pragma once
#include "component/event/UIEvent.hpp"

namespace velmora {

class TileItemEvent : public UIEvent {
public:
    static constexpr const char* SELECTED = "selected";

    explicit TileItemEvent(std::string type, std::any data = {}, bool bubbles = true, bool cancelable = false)
        : UIEvent(std::move(type), std::move(data), bubbles, cancelable) {}
};

} // namespace velmora
