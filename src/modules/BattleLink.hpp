#pragma once
#include <cstdint>
#include <memory>

namespace platform {
class DisplayObject;
}

namespace velmora {

class ScenarioVO;

// Everything the screens ask of the battle: the battle controller (show a battle, hide it, its
// outcome and the chosen difficulty) and the order overlay's view, on which spells are cast.
// The screens go through here only, so the controller is wired in one place: start-up hands
// in a Battle that forwards to the controller and the overlay, e.g.
//   show()      -> Scenario::ins().show()
//   win()       -> Scenario::ins().win              (kill, loss, score, hardness alike)
//   fieldView() -> Line::ins().view()
// Until one is handed in, showing and hiding do nothing, the outcome reads as a loss with no
// kills, and the difficulty is kept here (2, the first tab, as the controller starts).
class BattleLink {
public:
    BattleLink() = delete;

    class Battle {
    public:
        virtual ~Battle() = default;
        virtual void show() = 0;
        virtual void hide() = 0;
        virtual bool isShow() const = 0;
        virtual bool win() const = 0;
        virtual int32_t score() const = 0;
        virtual int32_t kill() const = 0;
        virtual int32_t loss() const = 0;
        virtual int32_t hardness() const = 0;
        virtual void setHardness(int32_t hardness) = 0;
        // The open battlefield behind harbors and soldiers; null when there is none.
        virtual std::shared_ptr<platform::DisplayObject> fieldView() const = 0;
    };

    static void use(std::shared_ptr<Battle> battle);
    static const std::shared_ptr<Battle>& battle();

    // Shows the battle controller on its current level (a new battle starts).
    static void showBattle();
    // Starts a battle on `level` with the chosen difficulty: the record takes the difficulty
    // first, so the war bar's casts, the battle and the record saved after it all agree.
    static void startLevel(const std::shared_ptr<ScenarioVO>& level);
    // Hides it: the battle is torn down.
    static void hideBattle();
    static bool battleShown();
    static bool win();
    static int32_t score();
    static int32_t kill();
    static int32_t loss();
    // Extra casts per spell: 2, 1 or 0 for the level select's three difficulty tabs.
    static int32_t hardness();
    static void setHardness(int32_t hardness);
    // The controller's current level record.
    static std::shared_ptr<ScenarioVO> scenarioVO();
    static void setScenarioVO(const std::shared_ptr<ScenarioVO>& level);
    static std::shared_ptr<platform::DisplayObject> fieldView();

private:
    static std::shared_ptr<Battle>& slot();
    static int32_t& keptHardness();
};

} // namespace velmora
