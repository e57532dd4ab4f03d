#pragma once
#include <string>

#include "events/JEvent.hpp"

namespace velmora {

// Events of the battle controller on the bus; this family has no type prefix. CANCEL_ACTION is
// sent when a battle is hidden, before every other teardown event.
class ScenarioEvent : public JEvent {
public:
    static inline const std::string CANCEL_ACTION = "cancel_action";

    using JEvent::JEvent;
};

} // namespace velmora
