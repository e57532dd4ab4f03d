#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "utils/Vector2D.hpp"

namespace velmora {

class ScenarioVO;
class Soldier;

// Where the battle's units and buildings reach the parts of the game that sit above them: the
// top bar's effect channel, the battle controller's tally and current level, the order
// overlay's dotted line, the cursor, the war bar's armed spell and the profile store. Those
// parts are built later (some in higher layers that this one may not call), so each is a hook
// that start-up points at the real operation in one line, e.g.
//   BattleLinks::effectPlayer = [](const std::string& id) { TopBar::ins().playEff(id); };
// An unset hook does nothing (and reads as "no", "none" or "not saved").
class BattleLinks {
public:
    BattleLinks() = delete;

    // The cursor shapes, as the cursor's type constants name them.
    static constexpr const char* CURSOR_ATTACK = "0";
    static constexpr const char* CURSOR_MOVETO = "1";
    static constexpr const char* CURSOR_SPELL_ALLOWED = "2";
    static constexpr const char* CURSOR_SPELL_BANNED = "3";
    // The tutorial's step event on the bus; its data is a JSON object {id, x, y}.
    static constexpr const char* GUID_STEP = "GuidEvent_step";

    // --- the hooks ---
    static std::function<void(const std::string& soundId)> effectPlayer;
    static std::function<void(const Soldier& dying)> lossAndKillCounter;
    static std::function<std::shared_ptr<ScenarioVO>()> currentLevelReader;
    static std::function<void(const std::shared_ptr<ScenarioVO>& level)> currentLevelWriter;
    static std::function<void(const Vector2D& from, const Vector2D& to, double gap, double radius)> dotLineDrawer;
    static std::function<void(const std::vector<Vector2D>& from, const Vector2D& to, double gap, double radius)>
        dotLinesDrawer;
    static std::function<bool()> guideRunningReader;
    static std::function<void(const std::string& cursorType)> cursorShower;
    static std::function<void()> cursorHider;
    static std::function<bool()> spellArmedReader;
    static std::function<bool()> screenOverBattleReader;
    static std::function<bool(const std::string& key, const nlohmann::json& value)> profileSaver;

    // --- what the battle calls ---
    // Every sound the battle's units and buildings make goes through here.
    static void playEffect(const std::string& soundId);
    // One soldier has died: a loss for side 1, a kill for side -1.
    static void countLossAndKill(const Soldier& dying);
    // The battle controller's current level. Without hooks it is kept here.
    static std::shared_ptr<ScenarioVO> currentScenario();
    static void setCurrentScenario(const std::shared_ptr<ScenarioVO>& level);
    static void drawDotLine(const Vector2D& from, const Vector2D& to, double gap, double radius);
    // One dotted line from each start to `to`, together replacing the line drawn before; one
    // start draws exactly what drawDotLine draws.
    static void drawDotLines(const std::vector<Vector2D>& from, const Vector2D& to, double gap, double radius);
    // Whether the first level's guide runs: then only the two clicks it teaches give orders.
    static bool guideRunning();
    static void showCursor(const std::string& cursorType);
    static void hideCursor();
    // Whether the war bar holds an armed spell.
    static bool spellArmed();
    // Whether a screen the player must read stands over the battle (pause, help, result).
    static bool screenOverBattle();
    // Writes a value under a key of the current profile slot; false when it was not saved.
    static bool saveProfile(const std::string& key, const nlohmann::json& value);
    // Sends the tutorial the step event {id, x, y} on the bus.
    static void sendGuidStep(int id, double x, double y);

    // Drops every hook and the kept level.
    static void clear();

private:
    static std::shared_ptr<ScenarioVO> keptLevel_;
};

} // namespace velmora
