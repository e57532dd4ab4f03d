/*
 * Keeps a map from class names to factories and makes new instances by name. registerClass
 * overwrites an earlier entry, while addClass leaves it in place.
 */
#include "platform/loader/ClassSpace.hpp"

#include "platform/display/MovieClip.hpp"

namespace platform {

// Built on the first call, so code that registers classes during static initialisation can use it.
ClassSpace& ClassSpace::own() {
    static ClassSpace space;
    return space;
}

ClassSpace::ClassSpace() {
    registerClass(MovieClip::PLAIN_CLASS, [] { return std::make_shared<MovieClip>(); });
}

void ClassSpace::registerClass(const std::string& name, Factory factory) {
    if (factory) factories_[name] = std::move(factory);
}

bool ClassSpace::addClass(const std::string& name, Factory factory) {
    if (!factory) return false;
    // emplace inserts nothing when the key exists, and its second result says whether it did.
    return factories_.emplace(name, std::move(factory)).second;
}

std::shared_ptr<Object> ClassSpace::create(const std::string& name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

std::vector<std::string> ClassSpace::names() const {
    std::vector<std::string> out;
    out.reserve(factories_.size());
    // The map is ordered, so the names come out sorted, not in order of registration.
    for (const auto& entry : factories_) out.push_back(entry.first);
    return out;
}

} // namespace platform
