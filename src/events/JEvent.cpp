/*
 * Sends the platform's virtual clone to cloneJEvent, so both copy alike.
 */
#include "events/JEvent.hpp"

namespace velmora {

std::unique_ptr<platform::Event> JEvent::clone() const { return cloneJEvent(); }

} // namespace velmora
