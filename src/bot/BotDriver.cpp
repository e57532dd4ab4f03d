#include "bot/BotDriver.hpp"

#include <algorithm>

#include "bot/BattleViewReader.hpp"
#include "platform/core/Dump.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "platform/input/InputRouter.hpp"

namespace velmora {

std::shared_ptr<BotDriver> BotDriver::start(platform::Stage& stage, std::unique_ptr<Bot> bot, bool leaveWhenOver) {
    auto driver = std::make_shared<BotDriver>(stage, std::move(bot), leaveWhenOver);
    stage.on(platform::Event::ENTER_FRAME, driver.get(), &BotDriver::onFrame);
    std::weak_ptr<BotDriver> weak = driver;
    platform::Dump::ins().addSection("bot", [weak] {
        auto d = weak.lock();
        return d ? d->dump() : nlohmann::json();
    });
    return driver;
}

BotDriver::BotDriver(platform::Stage& stage, std::unique_ptr<Bot> bot, bool leaveWhenOver)
    : stage_(stage), bot_(std::move(bot)), leaveWhenOver_(leaveWhenOver) {}

void BotDriver::onFrame(platform::Event&) { step(BattleViewReader::read(stage_)); }

void BotDriver::step(const BattleView& view) {
    if (!view.inBattle) {
        pending_.clear();
        sides_.clear();
        helplessSinceMs_ = -1;
        return;
    }
    countLosses(view);
    timeHelplessness(view);
    if (view.over) {
        pending_.clear();
        if (!over_) {
            over_ = true;
            won_ = view.won;
            endClock_ = view.clock;
            overAtMs_ = view.nowMs;
        }
        // The result screen may draw its stars a frame after it comes up.
        stars_ = view.stars;
        if (leaveWhenOver_ && view.nowMs - overAtMs_ >= LEAVE_AFTER_MS) platform::NativeApplication::ins().exit(0);
        return;
    }
    over_ = false;
    // A screen over the field would take the clicks meant for the battle: wait for it to go.
    if (view.paused || view.nowMs < nextClickMs_) return;
    if (pending_.empty()) {
        auto plan = bot_->decide(view);
        pending_.assign(plan.begin(), plan.end());
    }
    if (pending_.empty()) return;
    click(pending_.front());
    pending_.pop_front();
    nextClickMs_ = view.nowMs + CLICK_GAP_MS;
}

void BotDriver::countLosses(const BattleView& view) {
    for (const auto& h : view.harbors) {
        auto [it, fresh] = sides_.try_emplace({h.place.x, h.place.y}, h.side);
        if (!fresh && it->second == 1 && h.side != 1) ++harborsLost_;
        it->second = h.side;
    }
}

void BotDriver::timeHelplessness(const BattleView& view) {
    // The stretch closes when the player can act again or when the result comes.
    const bool helpless = !view.over && !view.playerCanAct();
    if (helpless && helplessSinceMs_ < 0) helplessSinceMs_ = view.nowMs;
    if (helplessSinceMs_ >= 0) longestHelplessMs_ = std::max(longestHelplessMs_, view.nowMs - helplessSinceMs_);
    if (!helpless) helplessSinceMs_ = -1;
}

void BotDriver::click(StagePoint at) {
    auto& input = stage_.input();
    input.pointerMove(at.x, at.y);
    input.pointerDown(at.x, at.y);
    input.pointerUp(at.x, at.y);
    ++clicks_;
}

nlohmann::json BotDriver::dump() const {
    return {{"name", bot_->name()},
            {"clicks", clicks_},
            {"harborsLost", harborsLost_},
            {"helplessMs", longestHelplessMs_},
            {"over", over_},
            {"won", won_},
            {"endClock", endClock_},
            {"stars", stars_}};
}

} // namespace velmora
