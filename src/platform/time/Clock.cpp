/*
 * Holds the process-wide clock, virtual until replaced; a null replacement is ignored, so global()
 * has an object to return.
 */
#include "platform/time/Clock.hpp"

namespace platform {

namespace {
std::shared_ptr<Clock>& slot() {
    static std::shared_ptr<Clock> clock = std::make_shared<VirtualClock>();
    return clock;
}
} // namespace

Clock& Clock::global() { return *slot(); }
void Clock::setGlobal(std::shared_ptr<Clock> c) {
    if (c) slot() = std::move(c);
}

} // namespace platform
