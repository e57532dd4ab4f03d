#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// The cannons' balls in flight, drawn facing right (they turn to their heading):
//  0 a stone, 1 a fire ball, 2 a lightning orb, 3 an acid blob.
class MissileArt {
public:
    static constexpr int BALLS = 4;
    static constexpr int FRAMES = 6;
    static void registerInto(platform::ClassSpace& space);
};

} // namespace velmora::res
