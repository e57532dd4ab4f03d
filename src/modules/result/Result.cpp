#include "modules/result/Result.hpp"

#include "component/event/ButtonEvent.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "guid/Guid.hpp"
#include "modules/BattleLink.hpp"
#include "modules/Fade.hpp"
#include "modules/bg/BG.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/medal/MedalProgress.hpp"
#include "modules/replay/RecordLink.hpp"
#include "modules/select/Select.hpp"
#include "modules/topBar/TopBar.hpp"
#include "modules/warBar/WarBar.hpp"
#include "platform/display/TextField.hpp"
#include "tools/tip/SaveNotice.hpp"
#include "utils/TimeUtil.hpp"

namespace velmora {

Result::Result() : Dialog("Result"), Singleton("Result has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::DLG, false, true, 0, 0);
}

void Result::initUI() {
    Dialog::initUI();
    if (!view_) return;
    rate = Component::create<Rate>(view_->child<platform::MovieClip>("rate"));
    menu = Component::create<TabBar>(view_->child<platform::MovieClip>("menu"), 3, false);
    next = menu->tabList().size() > NEXT ? menu->tabList()[NEXT] : nullptr;
    menu->on(TabEvent::ITEM_CLICK, this, &Result::onMenuClick);
    replayBtn = Component::create<Button>(view_->child<platform::MovieClip>("replayBtn"));
    replayBtn->on(ButtonEvent::CLICK, this, &Result::onSaveReplay);
}

void Result::showExec(const Args&) {
    workedOut_ = false;
    choice_ = -1;
    nextLevel_.reset();
    WarBar::ins().stopTimeing();
    // The battle goes on behind this modal screen, out of the pointer's reach: a cursor shape
    // the pointer left on a harbor would otherwise hang over the result.
    BattleLinks::hideCursor();
    showOutcome(BattleLink::win());
    medalsWon_.clear();
    showMedals();
    setScore(0);
    if (rate) rate->setCounts(0);
    // The next button never keeps the state of the last result: the controller has already
    // opened the next level on a win, so this is what the result will give too.
    if (next) next->setDisable(!openNext());
    if (replayBtn) replayBtn->setDisable(!RecordLink::canSaveReplay());
    Fade::in(view_, 500, 0, platform::callback(this, &Result::workOut));
}

void Result::showOutcome(bool won) {
    if (!view_) return;
    if (auto banner = view_->getChildByName(VICTORY)) banner->setVisible(won);
    if (auto banner = view_->getChildByName(DEFEAT)) banner->setVisible(!won);
}

void Result::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

void Result::setScore(int32_t score) {
    _score = score;
    if (auto field = view_ ? view_->child<platform::TextField>("score") : nullptr)
        field->setText(score == 0 ? "0" : std::to_string(score));
}

void Result::setTime(int32_t seconds) {
    _time = seconds;
    if (auto field = view_ ? view_->child<platform::TextField>("time") : nullptr)
        field->setText(TimeUtil::formatAsTimeCode(seconds));
}

int Result::starsFor(int32_t levelId, int32_t kill, int32_t loss) {
    const double share = static_cast<double>(kill) / static_cast<double>(kill + loss); // NaN for 0 / 0
    if (levelId == 0 || levelId == 1 || share > 0.7) return 3;
    if (share > 0.5) return 2;
    if (share > 0.2) return 1;
    return 0;
}

std::shared_ptr<ScenarioVO> Result::openNext() {
    const auto current = BattleLink::scenarioVO();
    if (!current) return nullptr;
    auto after = ScenarioData::ins().getScenario(current->id + 1);
    return after && after->open ? after : nullptr;
}

void Result::workOut() {
    if (workedOut_) return;
    workedOut_ = true;
    setTime(WarBar::ins().time());
    const auto level = BattleLink::scenarioVO();
    int shown = 0;
    if (BattleLink::win()) {
        setScore(BattleLink::score());
        shown = starsFor(level ? level->id : -1, BattleLink::kill(), BattleLink::loss());
        // Kept at their best: a replay earning fewer stars (or none) doesn't take any away.
        if (level && shown > level->stars) level->stars = shown;
    } else {
        setScore(0);
    }
    if (rate) rate->setCounts(shown);
    if (next) next->setDisable(!openNext());
    // The level records, the medals and the player record of the slot: one write, all or none.
    lastSaveOk_ = ProfileData::ins().saveTogether([this] {
        ScenarioData::ins().localSaveScenarioData();
        medalsWon_ = MedalProgress::ins().afterBattle(BattleLink::win(), _time, BattleLink::kill());
    });
    showMedals();
}

void Result::showMedals() {
    auto plaque = view_ ? view_->child<platform::MovieClip>(MEDAL) : nullptr;
    if (!plaque) return;
    plaque->setVisible(!medalsWon_.empty());
    if (medalsWon_.empty()) return;
    const auto& first = *medalsWon_.front();
    std::string title = "New medal: " + first.title;
    if (medalsWon_.size() > 1) title += "  (+" + std::to_string(medalsWon_.size() - 1) + " more)";
    if (auto field = plaque->child<platform::TextField>("title")) field->setText(title);
    if (auto field = plaque->child<platform::TextField>("des")) field->setText(first.des);
}

void Result::onMenuClick(TabEvent& e) {
    const int* index = std::any_cast<int>(&e.data);
    // One choice per result: a second click while the screen fades out would tear down the
    // battle again and could start a second one.
    if (!index || choice_ != -1) return;
    if (*index == NEXT) {
        // Checked again here: the level must exist and be open at the moment of the choice.
        nextLevel_ = openNext();
        if (!nextLevel_) return;
    }
    // A choice during the fade-in still rates and saves this battle first.
    workOut();
    choice_ = *index;
    BattleLink::hideBattle();
    Guid::ins().hide();
    Fade::out(view_, 500, platform::callback(this, &Result::afterFadeOut));
}

void Result::onSaveReplay(platform::Event&) {
    if (!replayBtn || replayBtn->disable()) return;
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    std::string where;
    if (RecordLink::saveReplay(where)) {
        // One file per battle: a second click would only make a copy.
        replayBtn->setDisable(true);
        SaveNotice::ins().say("Replay saved as " + where + ".");
    } else {
        SaveNotice::ins().say("The replay could not be saved: " + where + ".");
    }
}

void Result::afterFadeOut() {
    const int choice = choice_;
    hide();
    switch (choice) {
    case TO_SELECT:
        Select::ins().show();
        BG::ins().show();
        break;
    case RESTART:
        BattleLink::showBattle();
        break;
    case NEXT:
        // On the difficulty just played, as the level select would start it.
        if (nextLevel_) BattleLink::startLevel(nextLevel_);
        break;
    default:
        break;
    }
}

} // namespace velmora
