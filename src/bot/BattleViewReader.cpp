/*
 * Builds a fresh BattleView on each call from the live game objects. The scenario and its registry
 * give the buildings and soldiers, and the result, pause and help screens give the flags. Helpers
 * then fill in the war bar and the guide, and leave the view's defaults where those are not
 * showing. Nothing is remembered between calls, so a caller that needs history, as BotDriver does
 * for lost buildings, must compare views itself.
 */
#include "bot/BattleViewReader.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "guid/Guid.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "modules/help/Help.hpp"
#include "modules/pause/Pause.hpp"
#include "modules/result/Rate.hpp"
#include "modules/result/Result.hpp"
#include "modules/warBar/SpellTileItem.hpp"
#include "modules/warBar/WarBar.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/PathResolver.hpp"
#include "platform/time/Clock.hpp"

namespace velmora {

namespace {

StageBox boxOf(const platform::DisplayObject& object, const platform::Stage& stage) {
    // Bounds are taken relative to the stage, the same coordinates in which BotDriver posts its
    // clicks.
    platform::Rectangle r = object.getBounds(&stage);
    return {r.x, r.y, r.width, r.height};
}

double powerOf(const std::vector<std::shared_ptr<Soldier>>& soldiers) {
    double sum = 0;
    for (const auto& s : soldiers) {
        if (s) sum += BattleViewReader::weightOf(s->soldierVO.hp, s->soldierVO.attack);
    }
    return sum;
}

HarborView harborView(const Harbor& h, size_t index, const platform::Stage& stage) {
    const auto& registry = ScenarioData::ins();
    HarborView v;
    v.kind = h.kind();
    v.type = h.harborVO->cfID;
    v.side = h.side();
    v.friends = h.numFriends();
    v.enemies = h.numEnemeies();
    v.friendPower = powerOf(h.friends);
    v.enemyPower = powerOf(h.enemeies);
    v.hp = h.curHp;
    v.maxHp = h.harborVO->hp;
    // Matched by object identity: the building is selected when the registry's list holds this
    // very object.
    v.selected = std::any_of(registry.friendAliance.begin(), registry.friendAliance.end(),
                             [&h](const auto& s) { return s.get() == &h; });
    v.place = {h.x(), h.y()};
    // The building itself, as the host's scripts click it; its centre is on the building.
    auto picture = Scenario::harborAt(std::to_string(index));
    // Without a picture, a 40 by 40 box around the position stands in: a building at (100, 100)
    // gets 80 to 120 both ways.
    v.picture = picture ? boxOf(*picture, stage) : StageBox{h.x() - 20, h.y() - 20, 40, 40};
    return v;
}

void readWarBar(BattleView& view, const platform::Stage& stage) {
    auto& bar = WarBar::ins();
    if (!bar.isShow() || !bar.spellTile) return;
    view.clock = bar.time();
    // The tile index counts only while the bar awaits a cast; otherwise -1 says that no tile is
    // lit.
    view.chosenSpell = bar.awaitingCast() ? bar.spellTile->currentIndex() : -1;
    const auto& items = bar.spellTile->itemList();
    // Bounded by both lists, so with fewer items than the view's slots the remaining slots keep
    // zero casts.
    for (size_t k = 0; k < view.spellCounts.size() && k < items.size(); ++k) {
        if (auto item = std::dynamic_pointer_cast<SpellTileItem>(items[k])) view.spellCounts[k] = item->counts();
        auto found = platform::PathResolver::ins().resolve(stage, "WarBar.spellTile.item" + std::to_string(k));
        if (found.object) view.spellTiles[k] = boxOf(*found.object, stage).centre();
    }
}

void readGuide(BattleView& view) {
    const auto& step = Guid::ins().curStep();
    // A current step counts only if it is on the stage and visible.
    if (!step || !step->stage() || !step->visible()) return;
    const platform::Rectangle& r = step->highlight();
    view.guideShown = true;
    view.guideHighlight = {r.x, r.y, r.width, r.height};
}

} // namespace

// Negative values are clamped to 0, which keeps the root defined. With 80 health and 4 attack, 320
// / 80 = 4, so the weight is 2.
double BattleViewReader::weightOf(int hp, int attack) {
    constexpr double PLAIN = 20.0 * 4.0;
    return std::sqrt(std::max(0, hp) * static_cast<double>(std::max(0, attack)) / PLAIN);
}

BattleView BattleViewReader::read(const platform::Stage& stage) {
    BattleView view;
    view.nowMs = platform::Clock::global().nowMs();
    auto& battle = Scenario::ins();
    view.inBattle = battle.isShow();
    // Outside a battle only the time is filled in; BotDriver then drops its pending clicks.
    if (!view.inBattle) return view;
    view.battle = battle.battlesBegun();
    view.over = Result::ins().isShow();
    // The win flag is read only with the result screen up, so `won` implies `over`.
    view.won = view.over && battle.win;
    if (view.over && Result::ins().rate) view.stars = Result::ins().rate->counts();
    view.paused = Pause::ins().isShow() || Help::ins().isShow();
    const auto& registry = ScenarioData::ins();
    // The position in the store also serves as the name by which harborView looks up the picture,
    // so the index must be passed on unchanged.
    for (size_t i = 0; i < registry.harborStore.size(); ++i) {
        view.harbors.push_back(harborView(*registry.harborStore[i], i, stage));
    }
    for (const auto& s : registry.enemeies) {
        if (s && s->alive) view.enemySoldiers.push_back({s->x(), s->y()});
    }
    for (const auto& s : registry.friends) {
        if (s && s->alive) view.friendSpots.push_back({s->x(), s->y()});
    }
    view.friendSoldiers = static_cast<int>(registry.friends.size());
    readWarBar(view, stage);
    readGuide(view);
    return view;
}

} // namespace velmora
