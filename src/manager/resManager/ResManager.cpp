#include "manager/resManager/ResManager.hpp"

#include <cxxabi.h>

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

ResManager::Factory ResManager::getResClass(const platform::Object& object, const platform::ClassSpace* domain) const {
    std::string name = getClassName(object);
    // The platform's plain clip is known to the class space by its own name.
    if (name == "platform::MovieClip") name = platform::MovieClip::PLAIN_CLASS;
    return getResClass(name, domain);
}

std::shared_ptr<platform::Object> ResManager::getResObject(const std::string& name,
                                                           const platform::ClassSpace* domain) const {
    return space(domain).create(name);
}

std::shared_ptr<platform::Object> ResManager::getResObject(const platform::Object& object,
                                                           const platform::ClassSpace* domain) const {
    const Factory make = getResClass(object, domain);
    return make ? make() : nullptr;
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
