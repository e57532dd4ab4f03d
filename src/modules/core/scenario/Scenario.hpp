#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialog/Dialog.hpp"
#include "modules/core/scenario/data/BattleRecord.hpp"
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
// level's `first` ms on, then every `interval` ms). A win or a loss writes the outcome into the
// level record, gives the player experience and shows the result screen; hiding it tears the
// battle down through the bus and resets the registry. It also counts the soldiers that die on
// each side.
//
// Its view is an empty plain clip on the soldier layer; harbors, soldiers and effects put
// themselves on their own layers.
//
// A battle stands alone: showing it starts the random stream afresh from the battle's seed
// (derived from the run's seed, the level and the difficulty, unless one is pinned), numbers
// the battle's objects from FIRST_BATTLE_ID, and the frame clock's timers count from the tick
// it starts on. From then until it is hidden, every input the stage's input path delivers is
// kept in the battle's record, by the battle's tick; the record stays readable (and dumped as
// "record") until the next battle starts.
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
    // A battle's harbors are numbered from here (the pools' agents and the level records, made
    // at start-up, stay far below), the same in every battle.
    static constexpr int32_t FIRST_BATTLE_ID = 1 << 30;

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
    // Plays a battle again from its record: on the record's level, difficulty and seed, with
    // the record's inputs played back on the stage's input path from the next tick boundary,
    // and the run ending with its last tick. False when no level has the record's id.
    static bool replay(const BattleRecord& record);
    // The record of the battle in progress, or of the last one; nothing before any battle.
    std::optional<BattleRecord> record() const;
    // How many battles have come up in this run (a restart is a new one).
    long long battlesBegun() const { return battlesBegun_; }
    // The next battle shown takes this seed instead of deriving its own (once).
    void pinSeed(uint64_t seed) { pinnedSeed_ = seed; }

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
    // What the battle depends on, set afresh (seed, ids) and its record begun; and ended.
    void beginBattle();
    void endBattle();
    void hear(const platform::InputEvent& input);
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
    std::optional<BattleRecord> record_;
    bool recording_ = false;
    long long recordOrigin_ = 0; // the input path's tick the battle started at
    std::optional<uint64_t> pinnedSeed_;
    int32_t idsBeforeBattle_ = 0;
    long long battlesBegun_ = 0;
};

} // namespace velmora
