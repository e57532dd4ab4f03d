#include "bot/OrderPlan.hpp"

#include <algorithm>

namespace velmora {

namespace {
// Keep a little away from a building's edge: its glow and flag stand out of the picture.
constexpr double EDGE_MARGIN = 6;
} // namespace

int OrderPlan::clicksToSend(int held, int count) {
    int clicks = 0;
    for (int sent = 0; sent < count && held > 0 && clicks < MAX_CLICKS_PER_ORDER; ++clicks) {
        int group = std::min(MAX_PER_CLICK, (held + 1) / 2);
        sent += group;
        held -= group;
    }
    return clicks;
}

std::vector<StagePoint> OrderPlan::send(const BattleView& view, size_t source, size_t target, int count) {
    std::vector<StagePoint> clicks;
    if (source >= view.harbors.size() || target >= view.harbors.size() || source == target) return clicks;
    const HarborView& from = view.harbors[source];
    const HarborView& to = view.harbors[target];
    int times = clicksToSend(from.friends, count);
    if (times == 0) return clicks;
    if (!from.selected) {
        // One source at a time: a click on the ground lets go of the old one.
        bool other = std::any_of(view.harbors.begin(), view.harbors.end(), [](const auto& h) { return h.selected; });
        if (other) clicks.push_back(ground(view));
        clicks.push_back(from.picture.centre());
    }
    for (int i = 0; i < times; ++i) clicks.push_back(to.picture.centre());
    return clicks;
}

bool OrderPlan::onOpenField(const BattleView& view, double x, double y) {
    if (x < 5 || x > 795 || y < 5 || y > FIELD_BOTTOM) return false;
    return std::none_of(view.harbors.begin(), view.harbors.end(),
                        [&](const auto& h) { return h.picture.contains(x, y, EDGE_MARGIN); });
}

StagePoint OrderPlan::ground(const BattleView& view) {
    // The field's middle first, then outward: the first open spot.
    for (double ring = 0; ring <= 400; ring += 20) {
        for (double dx : {0.0, ring, -ring}) {
            for (double dy : {0.0, ring / 2, -ring / 2}) {
                if (onOpenField(view, 400 + dx, 300 + dy)) return {400 + dx, 300 + dy};
            }
        }
    }
    return {400, 20};
}

std::vector<StagePoint> OrderPlan::cast(const BattleView& view, int tile, StagePoint at) {
    if (tile < 0 || tile >= static_cast<int>(view.spellTiles.size())) return {};
    return {view.spellTiles[static_cast<size_t>(tile)], at};
}

} // namespace velmora
