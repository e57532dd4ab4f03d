#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

class Pen;

// The one-shot effects, centred on the point where they happen:
//  0 a light death puff (the player's soldiers), 1 a dark one (the opponent's), 2 a ball's hit
//  spark, 3 a lightning spark, 4 the upgrade burst, 5 the gate burst, 6 a melt splash, 7 a fire
//  burst, 8 a frost burst, 9 the big blast, 10 a stone hit, 11 smoke.
class EffectArt {
public:
    static constexpr int COUNT = 12;
    static void registerInto(platform::ClassSpace& space);
    static int frames(int effect);
    static void draw(Pen& pen, int effect, int frame);
};

} // namespace velmora::res
