#pragma once
#include <string>

#include "events/JEvent.hpp"

namespace velmora {

// Events of the cannon balls on the bus. The battle's teardown sends DIE: every ball in flight
// vanishes with its hit effect, and every live spell ends too (spells hear it as well).
class BallEvent : public JEvent {
    static constexpr const char* prefix = "ballEvent_";

public:
    static inline const std::string DIE = std::string(prefix) + "die";

    using JEvent::JEvent;
};

} // namespace velmora
