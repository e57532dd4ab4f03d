#pragma once
#include <memory>

#include "platform/events/EventDispatcher.hpp"

namespace velmora {

// The global event bus. Parts that don't know each other post and hear JEvents on MAIL_MAN.
// Dispatch is synchronous and works on a snapshot of the listeners.
class EventManager {
public:
    // Created at program start, never replaced and never destroyed (listeners may still be
    // removed by objects torn down at exit).
    static const std::shared_ptr<platform::EventDispatcher>& MAIL_MAN;
};

} // namespace velmora
