/*
 * Forwards the battle's calls to hooks that start-up fills in. Each forwarder tests its hook
 * first, because calling an empty std::function throws; the yes/no queries therefore answer false
 * while unset. The current level is the one value with a fallback store here, and the tutorial
 * step is the one call that goes to the event bus instead of a hook.
 */
#include "modules/core/scenario/BattleLinks.hpp"

#include "events/JEvent.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"

namespace velmora {

std::function<void(const std::string&)> BattleLinks::effectPlayer;
std::function<void(const Soldier&)> BattleLinks::lossAndKillCounter;
std::function<std::shared_ptr<ScenarioVO>()> BattleLinks::currentLevelReader;
std::function<void(const std::shared_ptr<ScenarioVO>&)> BattleLinks::currentLevelWriter;
std::function<void(const Vector2D&, const Vector2D&, double, double)> BattleLinks::dotLineDrawer;
std::function<void(const std::string&)> BattleLinks::cursorShower;
std::function<void()> BattleLinks::cursorHider;
std::function<bool()> BattleLinks::spellArmedReader;
std::function<void(const std::vector<Vector2D>&, const Vector2D&, double, double)> BattleLinks::dotLinesDrawer;
std::function<bool()> BattleLinks::guideRunningReader;
std::function<bool()> BattleLinks::screenOverBattleReader;
std::function<bool(const std::string&, const nlohmann::json&)> BattleLinks::profileSaver;
std::shared_ptr<ScenarioVO> BattleLinks::keptLevel_;

void BattleLinks::playEffect(const std::string& soundId) {
    if (effectPlayer) effectPlayer(soundId);
}

void BattleLinks::countLossAndKill(const Soldier& dying) {
    if (lossAndKillCounter) lossAndKillCounter(dying);
}

// The reader and writer hooks belong together. With only the reader set, a level stored through
// setCurrentScenario() lands in keptLevel_, which is not read here; with only the writer set, this
// keeps returning keptLevel_, which the writer path leaves untouched.
std::shared_ptr<ScenarioVO> BattleLinks::currentScenario() {
    return currentLevelReader ? currentLevelReader() : keptLevel_;
}

void BattleLinks::setCurrentScenario(const std::shared_ptr<ScenarioVO>& level) {
    if (currentLevelWriter) currentLevelWriter(level);
    else keptLevel_ = level;
}

void BattleLinks::drawDotLine(const Vector2D& from, const Vector2D& to, double gap, double radius) {
    if (dotLineDrawer) dotLineDrawer(from, to, gap, radius);
}

void BattleLinks::drawDotLines(const std::vector<Vector2D>& from, const Vector2D& to, double gap, double radius) {
    // A single start goes through the other hook, so both drawers must be set for every selection
    // size to show. An empty list still reaches dotLinesDrawer.
    if (from.size() == 1) return drawDotLine(from.front(), to, gap, radius);
    if (dotLinesDrawer) dotLinesDrawer(from, to, gap, radius);
}

bool BattleLinks::guideRunning() { return guideRunningReader && guideRunningReader(); }

void BattleLinks::showCursor(const std::string& cursorType) {
    if (cursorShower) cursorShower(cursorType);
}

void BattleLinks::hideCursor() {
    if (cursorHider) cursorHider();
}

bool BattleLinks::spellArmed() { return spellArmedReader && spellArmedReader(); }

bool BattleLinks::screenOverBattle() { return screenOverBattleReader && screenOverBattleReader(); }

bool BattleLinks::saveProfile(const std::string& key, const nlohmann::json& value) {
    // The hook's own result is passed on, so true means that it ran and reported success.
    return profileSaver && profileSaver(key, value);
}

// This does not depend on any hook, so it still dispatches after clear(). MAIL_MAN must exist by
// then.
void BattleLinks::sendGuidStep(int id, double x, double y) {
    JEvent step(GUID_STEP, nlohmann::json{{"id", id}, {"x", x}, {"y", y}});
    EventManager::MAIL_MAN->dispatchEvent(step);
}

// A hook added to the class must be emptied here too, or what it captured outlives the battle
// parts it points at.
void BattleLinks::clear() {
    effectPlayer = {};
    lossAndKillCounter = {};
    currentLevelReader = {};
    currentLevelWriter = {};
    dotLineDrawer = {};
    dotLinesDrawer = {};
    guideRunningReader = {};
    cursorShower = {};
    cursorHider = {};
    spellArmedReader = {};
    screenOverBattleReader = {};
    profileSaver = {};
    keptLevel_.reset();
}

} // namespace velmora
