#pragma once
#include <string>

#include "events/JEvent.hpp"

namespace velmora {

// Events of the soldiers on the bus. The battle's teardown sends DIE: every living soldier
// leaves the field at once and goes back to its pool.
class SoldierEvent : public JEvent {
    static constexpr const char* prefix = "soldierEvent_";

public:
    static inline const std::string DIE = std::string(prefix) + "die";

    using JEvent::JEvent;
};

} // namespace velmora
