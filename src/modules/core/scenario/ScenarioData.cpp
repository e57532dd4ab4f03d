/*
 * Holds what a battle shares: reusable soldiers, balls, spells and effects, the harbors, each
 * side's soldiers, both alliances, and the list of levels with its loading and saving. Agents are
 * built once by init, taken from a pool's back and given back at its front, while the Bak lists
 * keep hold of them throughout. An attack order gathers soldiers from the harbors of an alliance,
 * shuffles them, and sends a capped share to the target. Scenario calls startPoolsAfresh before it
 * builds a battle's harbors, and resetScenario after the teardown broadcasts, which brings pools
 * and lists back to their starting state.
 */
#include "modules/core/scenario/ScenarioData.hpp"

#include <algorithm>
#include <cmath>

#include "modules/core/ball/Ball.hpp"
#include "modules/core/base/Base.hpp"
#include "modules/core/effect/Effect.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "modules/core/spell/Spell.hpp"
#include "platform/core/Dump.hpp"
#include "platform/random/ArrayUtil.hpp"

namespace velmora {

namespace {

template <class T>
void fill(std::vector<std::shared_ptr<T>>& bak, std::vector<std::shared_ptr<T>>& pool, int count) {
    for (int i = 0; i < count; ++i) {
        auto object = std::make_shared<T>();
        // A free agent is hidden, as one that has died: it neither animates nor moves.
        object->setVisible(false);
        // Both lists share the one object, so the agent stays alive through bak while it is out of
        // the pool.
        bak.push_back(object);
        pool.push_back(object);
    }
}

template <class T>
std::shared_ptr<T> takeLast(std::vector<std::shared_ptr<T>>& pool) {
    if (pool.empty()) return nullptr;
    auto object = std::move(pool.back());
    pool.pop_back();
    return object;
}

// Pools are queues: with A, B, C free, C is taken first, and once given back the order is C, A, B,
// so B goes next and C waits longest. An object already in the pool is refused, since a second
// entry would hand the same agent to two users; this also makes a late return after resetScenario
// harmless.
template <class T>
void putFront(std::vector<std::shared_ptr<T>>& pool, const std::shared_ptr<T>& object) {
    if (!object || std::find(pool.begin(), pool.end(), object) != pool.end()) return;
    pool.insert(pool.begin(), object);
}

// Matches by raw address, so a caller holding only a plain pointer can remove an entry. An object
// not in the list is ignored.
template <class T, class U>
void eraseFirst(std::vector<std::shared_ptr<T>>& list, const U* object) {
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& e) { return e.get() == object; });
    if (it != list.end()) list.erase(it);
}

// Positions of the harbors of `list` in harborStore.
nlohmann::json indicesIn(const std::vector<std::shared_ptr<Harbor>>& store,
                         const std::vector<std::shared_ptr<Harbor>>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& h : list) {
        auto it = std::find(store.begin(), store.end(), h);
        // The alliances are lists of their own, so they may name a harbor that removeHarbor has
        // taken out of the store; it shows as -1.
        out.push_back(it == store.end() ? -1 : static_cast<int>(it - store.begin()));
    }
    return out;
}

} // namespace

// A second call does nothing. The soldiers' list can stand for all four because they are filled
// together; filling again would add new agents beside those already in use.
void ScenarioData::init() {
    if (!soldiersPoolBak.empty()) return;
    fill(soldiersPoolBak, soldiersPool, SOLDIERS);
    fill(ballsPoolBak, ballsPool, BALLS);
    fill(spellsPoolBak, spellsPool, SPELLS);
    fill(effectsPoolBak, effectsPool, EFFECTS);
}

void ScenarioData::registerLevelStore() {
    ResData::ins().setScenarioStoreFiller(
        [](const pugi::xml_node& scenarios) { ScenarioData::ins().saveInScenarioStore(scenarios); });
}

void ScenarioData::registerDump() {
    platform::Dump::ins().addSection("registry", [] { return ScenarioData::ins().dump(); });
}

nlohmann::json ScenarioData::dump() const {
    nlohmann::json harbors = nlohmann::json::array();
    for (const auto& h : harborStore) {
        harbors.push_back({{"kind", h->kind()},
                           {"cfID", h->harborVO->cfID},
                           {"side", h->side()},
                           {"curHp", h->curHp},
                           {"hp", h->harborVO->hp},
                           {"x", h->x()},
                           {"y", h->y()},
                           {"friends", h->numFriends()},
                           {"enemeies", h->numEnemeies()},
                           {"anchoredFriends", h->numFriendsAnchored()},
                           {"anchoredEnemeies", h->numEnemeiesAnchored()}});
    }
    // The pool figures count free agents, not the total made. Alliance entries are positions in
    // the "harbors" array of this same dump.
    return {{"soldiersPool", soldiersPool.size()},
            {"ballsPool", ballsPool.size()},
            {"spellsPool", spellsPool.size()},
            {"effectsPool", effectsPool.size()},
            {"friends", friends.size()},
            {"enemeies", enemeies.size()},
            {"maxNumFriends", maxNumFriends},
            {"maxNumEnemeies", maxNumEnemeies},
            {"harbors", harbors},
            {"friendAliance", indicesIn(harborStore, friendAliance)},
            {"enemeyAliance", indicesIn(harborStore, enemeyAliance)}};
}

// Null once the pool is used up, as pools don't grow; callers must check, as sendOut does.
std::shared_ptr<Soldier> ScenarioData::takeSoldier() { return takeLast(soldiersPool); }
std::shared_ptr<Ball> ScenarioData::takeBall() { return takeLast(ballsPool); }
std::shared_ptr<Spell> ScenarioData::takeSpell() { return takeLast(spellsPool); }
std::shared_ptr<Effect> ScenarioData::takeEffect() { return takeLast(effectsPool); }
void ScenarioData::giveBackSoldier(const std::shared_ptr<Soldier>& s) { putFront(soldiersPool, s); }
void ScenarioData::giveBackBall(const std::shared_ptr<Ball>& b) { putFront(ballsPool, b); }
void ScenarioData::giveBackSpell(const std::shared_ptr<Spell>& s) { putFront(spellsPool, s); }
void ScenarioData::giveBackEffect(const std::shared_ptr<Effect>& e) { putFront(effectsPool, e); }

// Goes through the Bak lists rather than the pools, so agents still out of their pool are included
// and the order is the same each time.
void ScenarioData::startPoolsAfresh() {
    for (const auto& o : soldiersPoolBak) o->startAfresh();
    for (const auto& o : ballsPoolBak) o->startAfresh();
    for (const auto& o : spellsPoolBak) o->startAfresh();
    for (const auto& o : effectsPoolBak) o->startAfresh();
}

// Copying the full lists brings back agents that were never returned and also restores the
// original order, so each battle draws its agents in the same sequence.
void ScenarioData::resetScenario() {
    soldiersPool = soldiersPoolBak;
    ballsPool = ballsPoolBak;
    spellsPool = spellsPoolBak;
    effectsPool = effectsPoolBak;
    friends.clear();
    enemeies.clear();
    maxNumFriends = 0;
    maxNumEnemeies = 0;
    harborStore.clear();
    friendAliance.clear();
    enemeyAliance.clear();
}

void ScenarioData::addHarbor(const std::shared_ptr<Harbor>& harbor) {
    if (!harbor) return;
    // Removing first keeps a harbor from being listed twice. Adding it again moves it to the end,
    // which shifts the positions that Scenario::harborAt looks up.
    removeHarbor(harbor.get());
    harborStore.push_back(harbor);
}

void ScenarioData::removeHarbor(const Harbor* harbor) { eraseFirst(harborStore, harbor); }

int ScenarioData::numFriendHarbors() const {
    return static_cast<int>(std::count_if(harborStore.begin(), harborStore.end(), [](const auto& h) { return h->side() == 1; }));
}

// Neutral harbors count too, so the win test in Scenario::checkResult needs every listed harbor to
// be on side 1.
int ScenarioData::numOppsite() const {
    return static_cast<int>(std::count_if(harborStore.begin(), harborStore.end(), [](const auto& h) { return h->side() != 1; }));
}

void ScenarioData::addSoldier(const std::shared_ptr<Soldier>& soldier) {
    if (!soldier) return;
    // Taken out of both lists first, so a soldier whose side has changed moves to the right one. A
    // side other than 1 or -1 leaves it in neither.
    removeSoldier(soldier.get());
    if (soldier->side == 1) friends.push_back(soldier);
    else if (soldier->side == -1) enemeies.push_back(soldier);
}

void ScenarioData::removeSoldier(const Soldier* soldier) {
    eraseFirst(friends, soldier);
    eraseFirst(enemeies, soldier);
}

// Returns a copy, the player's soldiers first, so the lists may change while a caller walks it.
std::vector<std::shared_ptr<Soldier>> ScenarioData::total() const {
    std::vector<std::shared_ptr<Soldier>> all;
    all.reserve(friends.size() + enemeies.size());
    all.insert(all.end(), friends.begin(), friends.end());
    all.insert(all.end(), enemeies.begin(), enemeies.end());
    return all;
}

// Recounted from zero, so it can be called again after any change of side. Only bases add to the
// limits, and a neutral base adds to neither.
void ScenarioData::countMaxNum() {
    maxNumFriends = 0;
    maxNumEnemeies = 0;
    for (const auto& h : harborStore) {
        const auto* base = dynamic_cast<const Base*>(h.get());
        if (!base) continue;
        if (base->side() == 1) maxNumFriends += base->baseVO().maxNum;
        else if (base->side() == -1) maxNumEnemeies += base->baseVO().maxNum;
    }
}

// Sends the first n of `gathered`, which must hold at least n; the loop runs down from n - 1 and
// does nothing for n = 0.
void ScenarioData::sendOut(const std::vector<std::shared_ptr<Soldier>>& gathered, size_t n,
                           const std::shared_ptr<Harbor>& target) {
    for (size_t i = n; i-- > 0;) {
        const auto& soldier = gathered[i];
        if (soldier->wormhole) {
            // With no effect free, the soldier is still transmitted, just without the picture.
            if (auto effect = takeEffect()) effect->revive(TRANSMIT_EFFECT, target->x(), target->y(), 0);
            soldier->transmitTo(target);
        } else {
            soldier->walkTo(target);
        }
    }
}

void ScenarioData::attackEnemies(const std::shared_ptr<Harbor>& target) {
    if (!target) return;
    std::vector<std::shared_ptr<Soldier>> gathered;
    const auto selection = friendAliance;
    for (const auto& h : selection)
        if (h != target) gathered.insert(gathered.end(), h->friends.begin(), h->friends.end());
    // The first n are sent, so without the shuffle they would come from the harbors listed first
    // rather than from the whole alliance.
    platform::ArrayUtil::shuffle(gathered);
    // Half rounded up, at most 10: 1 soldier sends 1, 7 send 4, 30 send 10.
    const size_t n = std::min<size_t>(static_cast<size_t>(std::ceil(gathered.size() * 0.5)), 10);
    sendOut(gathered, n, target);
}

void ScenarioData::attackFriends(const std::shared_ptr<Harbor>& target) {
    if (!target) return;
    std::vector<std::shared_ptr<Soldier>> gathered;
    // Unlike the player's selection, this alliance is used up by the order; Scenario::AIAttack
    // assigns a new one before each attack. The target's own soldiers are left out, but the target
    // is still dropped from the list.
    while (!enemeyAliance.empty()) {
        const auto h = enemeyAliance.back();
        enemeyAliance.pop_back();
        if (h != target) gathered.insert(gathered.end(), h->enemeies.begin(), h->enemeies.end());
    }
    platform::ArrayUtil::shuffle(gathered);
    // The opponent commits more once the player holds one harbor or none. Rounded down, 9 soldiers
    // send 6 at 0.7 but 4 at 0.5, and a lone soldier stays home; 100 at 0.7 would be 70 and are
    // cut to 50.
    const double share = numFriendHarbors() <= 1 ? 0.7 : 0.5;
    const size_t n = std::min<size_t>(static_cast<size_t>(std::floor(gathered.size() * share)), 50);
    sendOut(gathered, n, target);
}

void ScenarioData::saveInScenarioStore(const pugi::xml_node& scenarios) {
    for (const pugi::xml_node& s : scenarios.children("scenario")) {
        auto level = std::make_shared<ScenarioVO>();
        level->fill(s);
        scenarioStore.push_back(level);
    }
    if (scenarioStore.empty()) return;
    // The first level is opened here so that there is one to play before any progress is loaded.
    scenarioStore.front()->open = true;
    BattleLinks::setCurrentScenario(scenarioStore.front());
}

std::shared_ptr<ScenarioVO> ScenarioData::getScenario(int32_t id) const {
    auto it = std::find_if(scenarioStore.begin(), scenarioStore.end(), [id](const auto& s) { return s->id == id; });
    return it == scenarioStore.end() ? nullptr : *it;
}

// Goes by id, not by position, so winning unlocks a level only if its id is exactly one higher.
// Null after the last level or when none is current.
std::shared_ptr<ScenarioVO> ScenarioData::nextScenario() const {
    const auto current = BattleLinks::currentScenario();
    return current ? getScenario(current->id + 1) : nullptr;
}

// Searches from the end: with levels 0 to 2 open and 3 closed it gives level 2. If none is open it
// falls back to the first, and it is null only for an empty store.
std::shared_ptr<ScenarioVO> ScenarioData::lastOpenScenario() const {
    for (auto it = scenarioStore.rbegin(); it != scenarioStore.rend(); ++it)
        if ((*it)->open) return *it;
    return scenarioStore.empty() ? nullptr : scenarioStore.front();
}

// Saved entries are matched by position, not id, so the levels must keep the order they had when
// localSaveScenarioData wrote them. A level without a usable entry is reset: three saved entries
// for five levels reset the last two, and a value that is no array resets them all.
void ScenarioData::updateData(const nlohmann::json& saved) {
    for (size_t i = 0; i < scenarioStore.size(); ++i) {
        const bool present = saved.is_array() && i < saved.size() && saved[i].is_object();
        if (present) scenarioStore[i]->update(saved[i]);
        else scenarioStore[i]->reset();
    }
    if (scenarioStore.empty()) return;
    // Opened again whatever the saved entry said, and before lastOpenScenario looks for an open
    // level.
    scenarioStore.front()->open = true;
    BattleLinks::setCurrentScenario(lastOpenScenario());
}

bool ScenarioData::localSaveScenarioData() const {
    nlohmann::json list = nlohmann::json::array();
    // Every level is written, closed ones included, so that the positions line up when updateData
    // reads them back.
    for (const auto& s : scenarioStore) list.push_back(s->data());
    return BattleLinks::saveProfile(SCENARIOS, list);
}

} // namespace velmora
