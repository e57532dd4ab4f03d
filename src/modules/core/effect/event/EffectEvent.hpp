#pragma once
#include <string>

#include "events/JEvent.hpp"

namespace velmora {

// Events of the battle's effects on the bus. The battle's teardown sends DIE, and every effect
// still playing retires at once.
class EffectEvent : public JEvent {
    static constexpr const char* prefix = "effectEvent_";

public:
    static inline const std::string DIE = std::string(prefix) + "die";

    using JEvent::JEvent;
};

} // namespace velmora
