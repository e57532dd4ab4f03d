#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

class Pen;

// The soldiers, drawn facing right around the point between their feet.
//  0: the player's footman (blue tunic, round steel helmet, sword and round shield)
//  1: the opponent's raider (red tunic, horned helmet, axe)
//  2: the opponent's brute (bigger, spiked helmet and pauldrons, spiked club)
//  3: the player's knight, the upgraded soldier (plate armour, plumed great helm, long sword,
//     kite shield, cape, a golden glow)
class SoldierArt {
public:
    static constexpr int TYPES = 4;
    static constexpr int STAND_FRAMES = 6;
    static constexpr int RUN_FRAMES = 8;
    static constexpr int ATTACK_FRAMES = 7;
    static constexpr int DEATH_FRAMES = 9;

    // One pose of a figure. Angles in degrees: limbs from hanging straight down (positive
    // swings forward), lean forward positive, fall about the feet (negative falls backward).
    struct Pose {
        double bob = 0;
        double legFront = 0, legBack = 0;
        double armWeapon = 40, armShield = 60;
        double lean = 0;
        double fall = 0;
        double alpha = 1;
        double swoosh = 0; // opacity of the strike's trail
        double glow = 1;   // strength of the upgraded soldier's aura
    };

    static void registerInto(platform::ClassSpace& space);
    static void draw(Pen& pen, int type, const Pose& pose);
    // The pose of frame `f` (from 0) of state 0 stand, 1 run, 2 attack, 3 death.
    static Pose pose(int state, int f);
    static int frames(int state);
};

} // namespace velmora::res
