#pragma once
#include <string>

#include "platform/events/Event.hpp"

namespace platform {

// A load that failed: an address that is refused or can't be read, or a file that is not what
// it was loaded as.
class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";

    explicit IOErrorEvent(std::string text) : Event(IO_ERROR), text(std::move(text)) {}

    std::string text;

    std::unique_ptr<Event> clone() const override { return std::make_unique<IOErrorEvent>(*this); }
};

} // namespace platform
