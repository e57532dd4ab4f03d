#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// Full-stage pictures: the menus' backdrop, the battlefield ground, the curtain that opens over
// a battle, and the order overlay's click surface.
class SceneryArt {
public:
    static void registerInto(platform::ClassSpace& space);
};

} // namespace velmora::res
