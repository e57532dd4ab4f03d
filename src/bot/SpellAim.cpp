/*
 * Searches for the best aim point by trying a grid of points around each opponent soldier. best()
 * drops the points OrderPlan says a press can't reach, counts the rest with caughtAt() and keeps
 * the highest count.
 */
#include "bot/SpellAim.hpp"

#include <cmath>

#include "bot/OrderPlan.hpp"

namespace velmora {

int SpellAim::caughtAt(const std::vector<StagePoint>& soldiers, StagePoint at, double half) {
    int n = 0;
    for (const auto& s : soldiers) n += std::fabs(s.x - at.x) <= half && std::fabs(s.y - at.y) <= half ? 1 : 0;
    return n;
}

SpellAim::Aim SpellAim::best(const BattleView& view, double half) {
    Aim best;
    // Soldiers stand in groups; a square whose middle is near one of them finds every group.
    const double step = half / 2;
    for (const auto& s : view.enemySoldiers) {
        // With `half` 20 the step is 10, so each soldier gets 5 x 5 = 25 candidate points.
        for (double dx = -half; dx <= half; dx += step) {
            for (double dy = -half; dy <= half; dy += step) {
                StagePoint at{s.x + dx, s.y + dy};
                if (!OrderPlan::onOpenField(view, at.x, at.y)) continue;
                int caught = caughtAt(view.enemySoldiers, at, half);
                // Strictly greater, so the first of equal points wins; `caught` stays 0 if no
                // reachable point catches a soldier.
                if (caught > best.caught) best = {at, caught};
            }
        }
    }
    return best;
}

} // namespace velmora
