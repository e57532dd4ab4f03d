#include "manager/resManager/ResManager.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/display/MovieClip.hpp"

namespace velmora {

namespace {
bool constructed = false;
}

ResManager& ResManager::ins() {
    static auto* const instance = new ResManager();
    return *instance;
}

ResManager::ResManager() {
    if (constructed) throw std::logic_error("ResManager instance has already existed");
    constructed = true;
}

const platform::ClassSpace& ResManager::space(const platform::ClassSpace* domain) {
    return domain ? *domain : platform::ClassSpace::own();
}

ResManager::Factory ResManager::getResClass(const std::string& name, const platform::ClassSpace* domain) const {
    const auto& s = space(domain);
    if (!s.has(name)) return {};
    // The factory is looked up again on every call, so a class replaced later (a library file
    // loaded over it) is the one that is made.
    const platform::ClassSpace* from = &s;
    return [from, name] { return from->create(name); };
}

std::string ResManager::libraryClassOf(const platform::Object& object) const {
    std::string name = madeFrom(object);
    if (!name.empty()) return name;
    name = getClassName(object);
    // The platform's plain clip is known to the class space by its own name.
    return name == "platform::MovieClip" ? platform::MovieClip::PLAIN_CLASS : name;
}

ResManager::Factory ResManager::getResClass(const platform::Object& object, const platform::ClassSpace* domain) const {
    const std::string name = libraryClassOf(object);
    const Factory make = getResClass(name, domain);
    if (!make) return {};
    // Through this manager, so that what it makes is known by its class in turn.
    return [this, name, domain] { return getResObject(name, domain); };
}

std::shared_ptr<platform::Object> ResManager::getResObject(const std::string& name,
                                                           const platform::ClassSpace* domain) const {
    auto made = space(domain).create(name);
    if (made) remember(made, name);
    return made;
}

std::string ResManager::madeFrom(const platform::Object& object) const {
    auto it = made_.find(&object);
    if (it == made_.end()) return {};
    // The address may have been reused by an object made elsewhere after the first one died.
    if (it->second.object.lock().get() != &object) {
        made_.erase(it);
        return {};
    }
    return it->second.name;
}

void ResManager::remember(const std::shared_ptr<platform::Object>& made, const std::string& name) const {
    made_[made.get()] = Made{made, name};
    if (made_.size() < sweepAt_) return;
    std::erase_if(made_, [](const auto& entry) { return entry.second.object.expired(); });
    sweepAt_ = std::max<size_t>(64, made_.size() * 2); // sweeping stays linear in what is made
}

std::shared_ptr<platform::Object> ResManager::getResObject(const platform::Object& object,
                                                           const platform::ClassSpace* domain) const {
    return getResObject(libraryClassOf(object), domain);
}

bool ResManager::hasObject(const std::string& name, const platform::ClassSpace* domain) const {
    return space(domain).has(name);
}

std::string ResManager::getClassName(const platform::Object& object) { return demangle(typeid(object).name()); }

std::string ResManager::demangle(const char* mangled) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return out;
}

} // namespace velmora
