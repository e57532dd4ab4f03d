#pragma once
#include <string>

#include "events/JEvent.hpp"

namespace velmora {

// Events of the harbors on the bus. The battle's teardown sends REMOVE, and every harbor
// destroys itself.
class HarborEvent : public JEvent {
    static constexpr const char* prefix = "harborEvent_";

public:
    static inline const std::string REMOVE = std::string(prefix) + "remove";

    using JEvent::JEvent;
};

} // namespace velmora
