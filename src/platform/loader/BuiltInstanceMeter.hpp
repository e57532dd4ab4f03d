#pragma once
#include "platform/loader/InstanceSize.hpp"

namespace platform {

class DisplayObject;

// Measures a display object that has been built (a symbol of the program's own, which a library
// file may place as a child), in the units a library file's own symbols are counted in, so that
// the file's limits hold for what it really makes the program build.
class BuiltInstanceMeter {
public:
    static InstanceSize measure(const DisplayObject& built);
};

} // namespace platform
