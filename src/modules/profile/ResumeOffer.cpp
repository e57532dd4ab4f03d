/*
 * Asks one question about a kept battle and runs at most one callback for the answer. ask() stores
 * both callbacks, writes the text and shows the view; a click on either button goes through
 * answer(), which hides the view and runs the chosen one. init() has to come first and leaves the
 * offer hidden.
 */
#include "modules/profile/ResumeOffer.hpp"

#include "component/event/ButtonEvent.hpp"
#include "global/Music.hpp"
#include "modules/topBar/TopBar.hpp"
#include "platform/display/TextField.hpp"
#include "utils/TimeUtil.hpp"

namespace velmora {

namespace {
constexpr long long TICKS_PER_SECOND = 30;
}

void ResumeOffer::init() {
    Component::init();
    resume = Component::create<Button>(view_ ? view_->child<platform::MovieClip>("resume") : nullptr);
    abandon = Component::create<Button>(view_ ? view_->child<platform::MovieClip>("abandon") : nullptr);
    resume->on(ButtonEvent::CLICK, this, &ResumeOffer::onResume);
    abandon->on(ButtonEvent::CLICK, this, &ResumeOffer::onAbandon);
    setVisible(false);
}

std::string ResumeOffer::question(const ReplayFile::Contents& record) {
    // The screens number levels from 1.
    const auto seconds = static_cast<int32_t>(record.record.ticks / TICKS_PER_SECOND);
    // Level 12 with 4000 ticks reads as level 13 after 00:02:13: 4000 / 30 is 133 whole seconds,
    // the rest dropped.
    return "Your battle on level " + std::to_string(record.record.level + 1) + " (" +
           BattleRecord::difficultyName(record.record.hardness) + ") was left after " +
           TimeUtil::formatAsTimeCode(seconds) + ". Resume it where it stood?";
}

void ResumeOffer::ask(const ReplayFile::Contents& record, platform::Callback<void()> onResume,
                      platform::Callback<void()> onAbandon) {
    onResume_ = std::move(onResume);
    onAbandon_ = std::move(onAbandon);
    if (auto field = view_ ? view_->child<platform::TextField>("text") : nullptr) field->setText(question(record));
    setVisible(true);
}

void ResumeOffer::onResume(platform::Event&) { answer(onResume_); }
void ResumeOffer::onAbandon(platform::Event&) { answer(onAbandon_); }

void ResumeOffer::answer(platform::Callback<void()>& chosen) {
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    setVisible(false);
    // One answer per question: a second click finds nothing to run.
    auto run = std::move(chosen);
    // Both are emptied before the call, since the callback may ask() again and clearing afterwards
    // would wipe the new pair.
    onResume_ = {};
    onAbandon_ = {};
    if (run) run();
}

} // namespace velmora
