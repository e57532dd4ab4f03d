#pragma once
#include <vector>

#include "bot/BattleView.hpp"

namespace velmora {

// Where a spell that hits a square around the pressed point catches the most opponent soldiers,
// among the points a press can reach (open field, not a building).
class SpellAim {
public:
    struct Aim {
        StagePoint at;
        int caught = 0;
    };
    // `half` is half the side of the square the spell hits.
    static Aim best(const BattleView& view, double half);
    // Opponent soldiers inside the square of half side `half` around `at`.
    static int caughtAt(const std::vector<StagePoint>& soldiers, StagePoint at, double half);
};

} // namespace velmora
