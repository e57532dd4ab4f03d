#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

class Pen;

// The four spells: their looping field animations and the icons the war bar's tiles show.
// 0 a ring of fire and 1 a frost circle (both released at a point), 2 a meteor that is shot from
// above (drawn facing right, the way it flies), 3 the kill-all nova.
class SpellArt {
public:
    static constexpr int COUNT = 4;
    static void registerInto(platform::ClassSpace& space);
    // The spell's icon centred on (0, 0), about `size` pixels across; `lit` false draws it
    // drained of colour (no casts left).
    static void icon(Pen& pen, int spell, double size, bool lit = true);
};

} // namespace velmora::res
