/*
 * Builds a JSON picture of the display tree by mutual recursion: tree() lists a container's
 * visible children and node() describes one object, calling tree() again when it is a container.
 * Visibility is tested only in tree(), so a direct call to node() describes a hidden object too.
 */
#include "platform/host/TreeDump.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/display/MovieClip.hpp"
#include "platform/display/TextField.hpp"

namespace platform {

std::string TreeDump::className(const DisplayObject& obj) {
    const char* mangled = typeid(obj).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

nlohmann::json TreeDump::tree(const DisplayObjectContainer& root) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& child : root.children()) {
        if (child && child->visible()) out.push_back(node(*child));
    }
    return out;
}

nlohmann::json TreeDump::node(const DisplayObject& obj) {
    nlohmann::json n = {{"name", obj.name()}, {"class", className(obj)}, {"x", obj.x()}, {"y", obj.y()}};
    if (auto* text = dynamic_cast<const TextField*>(&obj)) n["text"] = text->text();
    if (auto* clip = dynamic_cast<const MovieClip*>(&obj); clip && clip->totalFrames() > 1) {
        n["frame"] = clip->currentFrame();
    }
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
        auto children = tree(*container);
        // A container with no visible children gets no "children" key, so readers must not expect
        // one.
        if (!children.empty()) n["children"] = std::move(children);
    }
    return n;
}

} // namespace platform
