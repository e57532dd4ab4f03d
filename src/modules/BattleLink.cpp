/*
 * Forwards the screens' commands and questions to one shared Battle pointer, with a fallback for
 * each while that pointer is empty. The level record takes another road: it is read and written
 * through BattleLinks, whether or not a Battle is set.
 */
#include "modules/BattleLink.hpp"

#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "platform/display/DisplayObject.hpp"

namespace velmora {

std::shared_ptr<BattleLink::Battle>& BattleLink::slot() {
    static std::shared_ptr<Battle> battle;
    return battle;
}

int32_t& BattleLink::keptHardness() {
    static int32_t hardness = 2;
    return hardness;
}

// Passing null brings the fallbacks back.
void BattleLink::use(std::shared_ptr<Battle> battle) { slot() = std::move(battle); }
const std::shared_ptr<BattleLink::Battle>& BattleLink::battle() { return slot(); }

void BattleLink::showBattle() {
    // The local copy keeps the Battle alive until show() returns, even if use() replaces it
    // meanwhile.
    if (auto b = slot()) b->show();
}

void BattleLink::startLevel(const std::shared_ptr<ScenarioVO>& level) {
    if (!level) return;
    level->hardness = hardness();
    setScenarioVO(level);
    showBattle();
}

void BattleLink::hideBattle() {
    if (auto b = slot()) b->hide();
}

bool BattleLink::battleShown() { return slot() && slot()->isShow(); }
bool BattleLink::win() { return slot() && slot()->win(); }
int32_t BattleLink::score() { return slot() ? slot()->score() : 0; }
int32_t BattleLink::kill() { return slot() ? slot()->kill() : 0; }
int32_t BattleLink::loss() { return slot() ? slot()->loss() : 0; }
int32_t BattleLink::hardness() { return slot() ? slot()->hardness() : keptHardness(); }

// The value goes to one place only. One kept here is not carried over by use(): after
// setHardness(1) with no Battle, a Battle handed in later answers hardness() with its own.
void BattleLink::setHardness(int32_t hardness) {
    if (slot()) slot()->setHardness(hardness);
    else keptHardness() = hardness;
}

// The battle's own keeper of the current level (the controller plugs itself in there).
std::shared_ptr<ScenarioVO> BattleLink::scenarioVO() { return BattleLinks::currentScenario(); }
void BattleLink::setScenarioVO(const std::shared_ptr<ScenarioVO>& level) { BattleLinks::setCurrentScenario(level); }

std::shared_ptr<platform::DisplayObject> BattleLink::fieldView() { return slot() ? slot()->fieldView() : nullptr; }

} // namespace velmora
