#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// The help pages' pictures, 150 by 150 from the origin: 0 sending soldiers, 1 capturing,
// 2 bases breeding, 3 camps upgrading, 4 gates, 5 cannons, 6 spells, 7 neutral harbors,
// 8 winning, 9 stars.
class HelpArt {
public:
    static constexpr int COUNT = 10;
    static void registerInto(platform::ClassSpace& space);
};

} // namespace velmora::res
