#include "bot/BotDriver.hpp"

#include "bot/BattleViewReader.hpp"
#include "platform/core/Dump.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/time/Clock.hpp"

namespace velmora {

std::shared_ptr<BotDriver> BotDriver::start(platform::Stage& stage, std::unique_ptr<Bot> bot, bool leaveWhenOver) {
    auto driver = std::make_shared<BotDriver>(stage, std::move(bot), leaveWhenOver);
    stage.on(platform::Event::ENTER_FRAME, driver.get(), &BotDriver::onFrame);
    std::weak_ptr<BotDriver> weak = driver;
    // The dump section holds a weak pointer, so it does not keep the driver alive and yields null
    // JSON once the driver is gone.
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
        return;
    }
    if (view.battle != battle_) beginBattle(view);
    countLosses(view);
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
        if (leaveWhenOver_ && platform::elapsedMs(overAtMs_, view.nowMs) >= LEAVE_AFTER_MS)
            platform::NativeApplication::ins().exit(0);
        return;
    }
    over_ = false;
    // A screen over the field would take the clicks meant for the battle: wait for it to go.
    if (view.paused || platform::elapsedMs(nextClickMs_, view.nowMs) < 0) return;
    if (pending_.empty()) {
        auto plan = bot_->decide(view);
        pending_.assign(plan.begin(), plan.end());
    }
    if (pending_.empty()) return;
    click(pending_.front());
    pending_.pop_front();
    nextClickMs_ = view.nowMs + CLICK_GAP_MS;
}

// Each battle from its start: the player, its pace and the tally of the field begin afresh.
void BotDriver::beginBattle(const BattleView& view) {
    battle_ = view.battle;
    pending_.clear();
    sides_.clear();
    bot_->beginBattle(view.nowMs);
    nextClickMs_ = view.nowMs;
    over_ = false;
}

void BotDriver::countLosses(const BattleView& view) {
    for (const auto& h : view.harbors) {
        auto [it, fresh] = sides_.try_emplace({h.place.x, h.place.y}, h.side);
        // Only a change away from side 1 counts, so a building lost, retaken and lost again adds
        // two.
        if (!fresh && it->second == 1 && h.side != 1) ++harborsLost_;
        it->second = h.side;
    }
}

// Posted: the game takes the click at the next tick boundary, as it takes a person's.
void BotDriver::click(StagePoint at) {
    using Kind = platform::InputEvent::Kind;
    auto& input = stage_.inputPath();
    input.post(platform::InputEvent::pointer(Kind::PointerMove, at.x, at.y));
    input.post(platform::InputEvent::pointer(Kind::PointerDown, at.x, at.y));
    input.post(platform::InputEvent::pointer(Kind::PointerUp, at.x, at.y));
    ++clicks_;
}

nlohmann::json BotDriver::dump() const {
    return {{"name", bot_->name()},
            {"clicks", clicks_},
            {"harborsLost", harborsLost_},
            {"over", over_},
            {"won", won_},
            {"endClock", endClock_},
            {"stars", stars_}};
}

} // namespace velmora
