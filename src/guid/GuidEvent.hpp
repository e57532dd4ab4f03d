#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "events/JEvent.hpp"

namespace velmora {

// Names a tutorial step. Its data is an object {id, x, y}: the step number and where its
// picture goes, in stage coordinates.
class GuidEvent : public JEvent {
public:
    static constexpr const char* PREFIX = "GuidEvent_";
    static inline const std::string STEP = std::string(PREFIX) + "step";

    GuidEvent(std::string type, int id, double x, double y)
        : JEvent(std::move(type), nlohmann::json{{"id", id}, {"x", x}, {"y", y}}) {}
};

} // namespace velmora
