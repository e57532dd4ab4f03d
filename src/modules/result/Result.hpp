#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "component/Button.hpp"
#include "component/TabBar.hpp"
#include "component/event/TabEvent.hpp"
#include "dialog/Dialog.hpp"
#include "modules/medal/data/MedalVO.hpp"
#include "modules/result/Rate.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

class ScenarioVO;

// Closes every battle: the time, the score and 0 to 3 stars, the level's stars and the save of
// the profile's level records, then back to the level select (tab 0), the same level again
// (tab 1) or the next level (tab 2, enabled only when that level exists and is open). Its
// replay button keeps the battle as a replay file.
class Result : public Dialog, public Singleton<Result> {
public:
    static constexpr const char* VIEW = "velmora.modules.ui.report.view.ResultView";
    static constexpr int TO_SELECT = 0;
    static constexpr int RESTART = 1;
    static constexpr int NEXT = 2;
    // The view's titles for a won and a lost battle; the screen shows the one that fits.
    static constexpr const char* VICTORY = "victory";
    static constexpr const char* DEFEAT = "defeat";
    // The plaque that shows a medal the battle opened (texts `title` and `des`).
    static constexpr const char* MEDAL = "medal";

    Result();

    int32_t score() const { return _score; }
    void setScore(int32_t score);
    int32_t time() const { return _time; }
    void setTime(int32_t seconds);
    // Whether this battle's result has been worked out (stars given, records saved).
    bool workedOut() const { return workedOut_; }
    // What the last save of the level records gave.
    bool lastSaveOk() const { return lastSaveOk_; }
    // The medals this battle opened, in catalogue order.
    const std::vector<std::shared_ptr<MedalVO>>& medalsWon() const { return medalsWon_; }

    // Stars that a won battle earns: 3 on levels 0 and 1 or above a kill share of 0.7, 2 above
    // 0.5, 1 above 0.2, else none (the record keeps its stars). No kills and no losses match
    // no share.
    static int starsFor(int32_t levelId, int32_t kill, int32_t loss);

    std::shared_ptr<Rate> rate;
    std::shared_ptr<TabBar> menu;
    std::shared_ptr<Button> next;
    // Saves the battle just played as a replay file (once per result).
    std::shared_ptr<Button> replayBtn;

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void workOut();
    // Shows the victory or the defeat title.
    void showOutcome(bool won);
    // Shows the first medal opened (and how many more), or hides the plaque when none was.
    void showMedals();
    void onMenuClick(TabEvent& e);
    void afterFadeOut();
    void onSaveReplay(platform::Event& e);
    // The level after the current one when it exists and is open, else null.
    static std::shared_ptr<ScenarioVO> openNext();

    int32_t _score = 0;
    int32_t _time = 0;
    bool workedOut_ = false;
    bool lastSaveOk_ = false;
    std::vector<std::shared_ptr<MedalVO>> medalsWon_;
    // The choice being carried out (-1: none yet) and the level it leads to.
    int choice_ = -1;
    std::shared_ptr<ScenarioVO> nextLevel_;
};

} // namespace velmora
