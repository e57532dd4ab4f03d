/*
 * Binds the bus to a heap-held pointer that no exit-time destructor releases.
 */
#include "manager/eventManager/EventManager.hpp"

namespace velmora {

const std::shared_ptr<platform::EventDispatcher>& EventManager::MAIL_MAN =
    *new std::shared_ptr<platform::EventDispatcher>(std::make_shared<platform::EventDispatcher>());

} // namespace velmora
