#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.hpp"
#include "platform/loader/ClassSpace.hpp"

namespace velmora::res {

// Registers a symbol of the library: every lookup of `name` builds a new clip.
class Symbols {
public:
    using Maker = std::function<std::shared_ptr<platform::MovieClip>()>;
    static void add(platform::ClassSpace& space, const std::string& name, Maker make) {
        space.registerClass(name, [make = std::move(make)]() -> std::shared_ptr<platform::Object> { return make(); });
    }
};

} // namespace velmora::res
