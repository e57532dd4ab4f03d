#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialog/Dialog.hpp"
#include "utils/QuadTree.hpp"
#include "utils/Singleton.hpp"

namespace platform {
class DisplayObject;
}

namespace velmora {

class Harbor;
class ScenarioVO;
class Soldier;

// The battle controller: runs one battle on the current level. Showing it builds the level's
// harbors and starts the battle's timers (the rebuild of the soldiers' quadtree every 100 ms and
// the result check every second, both from one second on; the opponent's attacks from the
// level's `first` ms on, then every `interval` ms, both scaled by the difficulty's pace, see
// OpponentPace). A win or a loss writes the outcome into the
// level record, gives the player experience and shows the result screen; hiding it tears the
// battle down through the bus and resets the registry. It also counts the soldiers that die on
// each side.
//
// Its view is an empty plain clip on the soldier layer; harbors, soldiers and effects put
// themselves on their own layers.
class Scenario : public Dialog, public Singleton<Scenario> {
public:
    // Plain pointers: every soldier lives in its pool for the whole run, so an entry never
    // outlives the soldier it names (callers still check that a candidate is alive).
    using SoldierTree = QuadTree<Soldier*>;

    static constexpr double START_DELAY = 1000;
    static constexpr double SCAN_INTERVAL = 100;
    static constexpr double CHECK_INTERVAL = 1000;
    static constexpr int TREE_DEPTH = 7;
    // The difficulty of the level select's first tab.
    static constexpr int32_t FIRST_TAB_HARDNESS = 2;

    Scenario();

    bool win = false;
    int32_t hardness = FIRST_TAB_HARDNESS;
    int32_t kill = 0;
    int32_t loss = 0;
    int32_t time = 0;
    int32_t score = 0;
    std::shared_ptr<ScenarioVO> scenarioVO;
    // The spatial index of the live soldiers, made on the first show.
    std::shared_ptr<SoldierTree> quardTree;

    // Shows the battle on the current level, on the right layer whenever it is shown.
    void show(const Args& args = {}) override;

    // A dying soldier of side 1 is a loss, one of side -1 a kill.
    void countLossAndKill(const Soldier& soldier);
    // Writes the outcome into the level record and the experience into the player record.
    void updateAfterOver();

    // The battle's timed steps, as the frame clock runs them.
    void startGame();
    void firstAttack();
    void scan();
    void AIAttack();
    void checkResult();
    // Cancels the index rebuild, the result check and the opponent, and the two start-up steps
    // if they are still pending.
    void stopBattleTimers();
    // Whether any of the battle's timers (pending start-up steps included) is registered.
    bool timersRunning() const;
    // The harbors this battle built, in the order they were built.
    const std::vector<std::shared_ptr<Harbor>>& harbors() const { return harbors_; }

    // Starts level `id` as the level select would on difficulty `hardness` (its first tab by
    // default): the difficulty is set, copied into the record, and the battle is shown (a
    // battle already shown is hidden first). False when no level has that id.
    static bool startLevel(int32_t id, int32_t hardness = FIRST_TAB_HARDNESS);
    // The i-th harbor of harborStore, as its display object (the building's picture), or null.
    static std::shared_ptr<platform::DisplayObject> harborAt(const std::string& index);

    // Start-up: the registry's hooks into the controller (tally, current level) and the order
    // overlay (dotted line), the "battle" section of the dump and the "harbor:<i>" path of the
    // host's scripts.
    static void registerStartUp();
    nlohmann::json dump() const;

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    // The battle's view does not follow the stage's size.
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void buildHarbors();
    void adopt(const std::shared_ptr<Harbor>& harbor);
    void wonBattle();
    void lostBattle();
    void askForInterstitial();
    // Retires whatever came to life during the teardown broadcasts (a ball dying on DIE leaves
    // its hit effect after the effects were told to end).
    void retireStragglers();
    static void broadcast(const std::string& type);
    static void registerLinks();
    static void registerDump();
    static void registerHarborPaths();

    std::vector<std::shared_ptr<Harbor>> harbors_;
};

} // namespace velmora
