#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/events/MouseEvent.hpp"

// Records events as "type:currentTarget" (objects by name) in the order listeners heard them.
struct EventLog : platform::Object {
    std::vector<std::string> entries;

    void onEvent(platform::Event& e) {
        auto* current = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
        entries.push_back(e.type() + ":" + (current ? current->name() : std::string("?")));
    }

    // Listens for `types` on `obj`.
    void watch(platform::DisplayObject& obj, const std::vector<std::string>& types) {
        for (const auto& t : types) obj.addEventListener(t, platform::listener(this, &EventLog::onEvent));
    }

    std::string joined() const {
        std::string s;
        for (const auto& e : entries) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};
