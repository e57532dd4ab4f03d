#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// The pointer shapes, centred on the pointer: 0 attack, 1 move to, 2 spell allowed,
// 3 spell banned. Each loops.
class CursorArt {
public:
    static constexpr int COUNT = 4;
    static constexpr int FRAMES = 8;
    static void registerInto(platform::ClassSpace& space);
};

} // namespace velmora::res
