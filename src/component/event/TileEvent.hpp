/*
 * Names the click notice for a tile, with an optional payload of any type; bubbles unless told
 * otherwise.
 */
#pragma once
#include "component/event/UIEvent.hpp"

namespace velmora {

class TileEvent : public UIEvent {
public:
    static constexpr const char* ITEM_CLICK = "item_click";

    explicit TileEvent(std::string type, std::any data = {}, bool bubbles = true, bool cancelable = false)
        : UIEvent(std::move(type), std::move(data), bubbles, cancelable) {}
};

} // namespace velmora
