#pragma once
#include <string>

#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// The first level's guide: one picture per step, each a hint panel with an arrow, a dimmed
// stage, and a child `frame` whose outline surrounds what the player must press next:
//  0 the player's castle, 1 the other castle, 2 open ground, 3 the spell tiles, 4 the field.
class TutorialArt {
public:
    static constexpr int COUNT = 5;
    struct StepLayout {
        platform::Point placement; // where the guide places the picture (stage)
        platform::Rectangle target; // what the frame surrounds (stage)
        platform::Rectangle panel;  // the hint (stage)
        std::string hint;
    };
    static const StepLayout& layout(int step);
    static void registerInto(platform::ClassSpace& space);
};

} // namespace velmora::res
