/*
 * Keeps named builder callbacks in one shared map and runs them on demand to make a JSON object,
 * which can also be written to a file.
 */
#include "platform/core/Dump.hpp"

#include <fstream>

namespace platform {

Dump& Dump::ins() {
    static Dump dump;
    return dump;
}

void Dump::addSection(const std::string& name, Section build) { sections_[name] = std::move(build); }

void Dump::removeSection(const std::string& name) { sections_.erase(name); }

nlohmann::json Dump::build() const {
    nlohmann::json out = nlohmann::json::object();
    // An empty callback still gets its key, with a null value.
    for (const auto& [name, section] : sections_) out[name] = section ? section() : nlohmann::json();
    return out;
}

bool Dump::writeTo(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << build().dump(2) << '\n';
    return static_cast<bool>(f.flush());
}

} // namespace platform
