#pragma once
#include <string>

#include "events/JEvent.hpp"

namespace velmora {

// Events of the order overlay on the bus. The battle controller sends CANCEL_ALLIANCE when a
// battle is hidden: the player's selection and its dotted line are dropped.
class LineEvent : public JEvent {
    static constexpr const char* prefix = "lineEvent_";

public:
    static inline const std::string CANCEL_ALLIANCE = std::string(prefix) + "cancel_alliance";

    using JEvent::JEvent;
};

} // namespace velmora
