#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

class Pen;

// The harbors' buildings, drawn around their origin (the ground at the building's front centre;
// soldiers stand just below it). Buildings belong to whoever holds them, so they are drawn in
// neutral stone and wood: the flag and the count tell the owner.
class BuildingArt {
public:
    static constexpr int BASE_TYPES = 3;
    static constexpr int CAMP_TYPES = 2;
    static constexpr int GATE_TYPES = 2;
    static constexpr int CANNON_TYPES = 4;
    // Frames of the door opening and of the door closing.
    static constexpr int DOOR_FRAMES = 7;

    static void registerInto(platform::ClassSpace& space);

    // `open` from 0 (door shut) to 1 (wide open).
    static void base(Pen& pen, int type, double open);
    static void camp(Pen& pen, int type);
    static void gate(Pen& pen, int type);
    static void cannon(Pen& pen, int type);
};

} // namespace velmora::res
