#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// What stands on every harbor besides its building: the owner's flag, the health bars (also
// the soldiers'), the garrison count and the speech bubble.
class HarborPartsArt {
public:
    static void registerInto(platform::ClassSpace& space);
};

} // namespace velmora::res
