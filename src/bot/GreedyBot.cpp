/*
 * Plays by taking at most one action per look at the battle: decide() follows the guide if it is
 * shown, otherwise tries a spell, then a defence, then an attack, and returns the first that
 * yields clicks. Defence and attack reckon in power, not heads, and convert to a number of
 * soldiers only when the order goes to OrderPlan. Between looks the bot remembers just its last
 * cast and when its army last grew; beginBattle() resets both.
 */
#include "bot/GreedyBot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/OrderPlan.hpp"
#include "bot/SpellAim.hpp"
#include "platform/time/Clock.hpp"

namespace velmora {

namespace {

// Indices into both spellTiles and spellCounts; the rings are tried in this order.
constexpr int RING_TILES[] = {0, 1};
constexpr int METEOR_TILE = 2;
constexpr int WRATH_TILE = 3;
// A ring burns a square of 20, the meteor one of 40.
constexpr double RING_HALF = 10;
constexpr double METEOR_HALF = 20;

double distance(const HarborView& a, const HarborView& b) {
    return std::hypot(a.place.x - b.place.x, a.place.y - b.place.y);
}

// Indices rather than references, because OrderPlan::send takes positions in view.harbors. With
// `ours` false this includes every side other than 1, not just the opponent's -1.
std::vector<size_t> ofSide(const BattleView& view, bool ours) {
    std::vector<size_t> out;
    for (size_t i = 0; i < view.harbors.size(); ++i) {
        if ((view.harbors[i].side == 1) == ours) out.push_back(i);
    }
    return out;
}

} // namespace

// For an opponent's building with enemyPower 8 and hp 100: 8 * 1.25 + ceil(100 / 30) + 1 = 10 + 4
// + 1 = 15.
double GreedyBot::neededFor(const HarborView& h) {
    double defenders = h.side == 1 ? 0 : h.enemyPower;
    double walls = std::ceil(std::max(0, h.hp) / 30.0);
    return defenders * 1.25 + walls + 1;
}

int GreedyBot::spare(const HarborView& h) {
    // A building with enemies at it gives nobody away, so defend() never strips one threatened
    // building to help another.
    if (h.side != 1 || h.enemies > 0) return 0;
    // A base keeps one at home, so the opponent's first soldier does not walk in unopposed.
    int keep = h.kind == "base" ? 1 : 0;
    return std::max(0, h.friends - keep);
}

// The 1.0 for an empty building avoids dividing by zero here and in soldiersFor().
double GreedyBot::weightAt(const HarborView& h) { return h.friends > 0 ? h.friendPower / h.friends : 1.0; }

double GreedyBot::sparePower(const HarborView& h) { return spare(h) * weightAt(h); }

int GreedyBot::soldiersFor(const HarborView& source, double power) {
    // Rounded up so the group is not too weak: power 7.5 at weight 2 gives 3.75, so 4 soldiers.
    return std::max(1, static_cast<int>(std::ceil(power / weightAt(source))));
}

double GreedyBot::appeal(const BattleView& view, const HarborView& h) {
    double worth = 1;
    if (h.kind == "base") worth = 3 + h.type;
    else if (h.kind == "camp") worth = 2;
    else if (h.kind == "cannon") worth = h.side == -1 ? 2.5 : 1;
    else if (h.kind == "gate") worth = 1.5;
    double nearest = std::numeric_limits<double>::max();
    for (size_t i : ofSide(view, true)) nearest = std::min(nearest, distance(view.harbors[i], h));
    // The floor of 1 keeps a nearly won target from getting an outsized score. In the sum below,
    // 100 units of distance count as much as one point of missing power: worth 5, deficit 5 and
    // distance 200 give 5 / 7.
    double deficit = std::max(1.0, neededFor(h) - h.friendPower);
    return worth / (deficit + nearest / 100.0);
}

void GreedyBot::beginBattle(double nowMs) {
    // Far enough in the past that the pause between spells does not hold back the first cast.
    lastCastMs_ = -1e9;
    mostSoldiers_ = 0;
    grewAtMs_ = nowMs;
}

std::vector<StagePoint> GreedyBot::decide(const BattleView& view) {
    if (!view.inBattle || view.over || view.harbors.empty()) return {};
    // The guide lets nothing else through: do what it points at.
    if (view.guideShown) return {followGuide(view)};
    if (useSpells_) {
        if (auto clicks = spell(view); !clicks.empty()) return clicks;
    } else if (view.chosenSpell >= 0) {
        // Pressing the chosen tile again lets it go, so later field clicks give orders instead of
        // casting.
        return {view.spellTiles[static_cast<size_t>(view.chosenSpell)]};
    }
    if (auto clicks = defend(view); !clicks.empty()) return clicks;
    return attack(view);
}

StagePoint GreedyBot::followGuide(const BattleView& view) {
    const StageBox& box = view.guideHighlight;
    // A spell tile that can be chosen, then a building, then the open field it frames.
    for (size_t k = 0; k < view.spellTiles.size(); ++k) {
        const StagePoint& tile = view.spellTiles[k];
        if (view.spellCounts[k] > 0 && box.contains(tile.x, tile.y)) return tile;
    }
    for (const auto& h : view.harbors) {
        StagePoint c = h.picture.centre();
        if (box.contains(c.x, c.y)) return c;
    }
    return box.centre();
}

std::vector<StagePoint> GreedyBot::spell(const BattleView& view) {
    // A tile left chosen (by the guide, say) is let go rather than cast at nothing.
    if (view.chosenSpell >= 0) return {view.spellTiles[static_cast<size_t>(view.chosenSpell)]};
    // The pause blocks only spells; decide() goes on to defend or attack meanwhile.
    if (platform::elapsedMs(lastCastMs_, view.nowMs) < SPELL_PAUSE_MS || view.enemySoldiers.empty()) return {};
    const int crowd = static_cast<int>(view.enemySoldiers.size());
    const bool opponentHomeless = view.sideCount(-1) == 0;
    std::vector<StagePoint> clicks;
    // The crowd must also be at least 60% of the player's army, in whole numbers: 14 opponents
    // pass against 23 soldiers (140 >= 138) but not against 24 (144). Once the opponent has no
    // building left, any crowd will do.
    if (view.spellCounts[WRATH_TILE] > 0 &&
        ((crowd >= WRATH_CROWD && crowd * 10 >= view.friendSoldiers * 6) || opponentHomeless)) {
        clicks = OrderPlan::cast(view, WRATH_TILE, OrderPlan::ground(view));
    } else if (view.spellCounts[METEOR_TILE] > 0) {
        if (auto aim = SpellAim::best(view, METEOR_HALF); aim.caught >= METEOR_GROUP) {
            clicks = OrderPlan::cast(view, METEOR_TILE, aim.at);
        }
    }
    for (int tile : RING_TILES) {
        // One spell per look: a ring is considered only if neither wrath, the meteor nor the other
        // ring was chosen.
        if (!clicks.empty() || view.spellCounts[static_cast<size_t>(tile)] <= 0) continue;
        if (auto aim = SpellAim::best(view, RING_HALF); aim.caught >= RING_GROUP) {
            clicks = OrderPlan::cast(view, tile, aim.at);
        }
    }
    if (!clicks.empty()) lastCastMs_ = view.nowMs;
    return clicks;
}

std::vector<StagePoint> GreedyBot::defend(const BattleView& view) const {
    const auto mine = ofSide(view, true);
    for (size_t t : mine) {
        const HarborView& home = view.harbors[t];
        // With enemyPower 5 and friendPower 4 the shortfall is 5 * 1.2 + 1 - 4 = 3.
        double deficit = home.enemyPower * 1.2 + 1 - home.friendPower;
        if (home.enemies == 0 || deficit <= 0) continue;
        // The helper with most to spare.
        size_t best = t;
        // A helper must have more than this to spare, so tiny groups are not sent.
        double bestSpare = 1.5;
        for (size_t s : mine) {
            double n = sparePower(view.harbors[s]);
            if (s == t || n <= bestSpare) continue;
            best = s;
            bestSpare = n;
        }
        // Without a helper the loop moves on to the next threatened building.
        if (best != t) return OrderPlan::send(view, best, t, soldiersFor(view.harbors[best], std::min(bestSpare, deficit)));
    }
    return {};
}

std::vector<StagePoint> GreedyBot::attack(const BattleView& view) {
    const auto mine = ofSide(view, true);
    const auto others = ofSide(view, false);
    if (mine.empty() || others.empty()) return {};
    // Impatience: a player whose army has stopped growing attacks with what he has.
    if (view.friendSoldiers > mostSoldiers_) {
        mostSoldiers_ = view.friendSoldiers;
        grewAtMs_ = view.nowMs;
    }
    const bool impatient = platform::elapsedMs(grewAtMs_, view.nowMs) > IMPATIENCE_MS;

    size_t target = others.front();
    // Appeal is positive, so this stays negative only when every target was skipped.
    double bestAppeal = -1;
    for (size_t t : others) {
        const HarborView& h = view.harbors[t];
        if (neededFor(h) - h.friendPower <= 0) continue; // enough are on their way already
        if (double a = appeal(view, h); a > bestAppeal) {
            bestAppeal = a;
            target = t;
        }
    }
    if (bestAppeal < 0) return {};
    const HarborView& goal = view.harbors[target];
    const double deficit = neededFor(goal) - goal.friendPower;
    double totalSpare = 0;
    for (size_t s : mine) totalSpare += sparePower(view.harbors[s]);
    const bool enough = totalSpare >= deficit;
    // An impatient attack still needs some weight: against the 15 worked out for neededFor(), 9 to
    // spare is too little at first, but will do after the wait since it matches the 8 of
    // enemyPower.
    if (!enough && !(impatient && totalSpare >= std::max(3.0, goal.enemyPower))) return {};
    if (!enough) {
        // Restarts the wait, so the next attack below strength is another IMPATIENCE_MS away, and
        // regrowth after losses counts as growth again.
        mostSoldiers_ = view.friendSoldiers;
        grewAtMs_ = view.nowMs;
    }
    // From the nearest building that can spare soldiers; the next look sends the rest.
    size_t source = mine.front();
    double nearest = std::numeric_limits<double>::max();
    for (size_t s : mine) {
        if (spare(view.harbors[s]) == 0) continue;
        if (double d = distance(view.harbors[s], goal); d < nearest) {
            nearest = d;
            source = s;
        }
    }
    const HarborView& from = view.harbors[source];
    if (spare(from) == 0) return {};
    // Capped by what this one building can spare, which may be less than the whole deficit.
    return OrderPlan::send(view, source, target, std::min(spare(from), soldiersFor(from, deficit)));
}

} // namespace velmora
