#pragma once
#include <cstddef>

#include "platform/events/Event.hpp"

namespace platform {

// How far a load has come, in bytes.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    ProgressEvent(size_t loaded, size_t total) : Event(PROGRESS), bytesLoaded(loaded), bytesTotal(total) {}

    size_t bytesLoaded;
    size_t bytesTotal;

    std::unique_ptr<Event> clone() const override { return std::make_unique<ProgressEvent>(*this); }
};

} // namespace platform
