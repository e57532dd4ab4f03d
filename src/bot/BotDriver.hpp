#pragma once
#include <deque>
#include <map>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "bot/BattleView.hpp"
#include "bot/Bot.hpp"
#include "platform/core/Object.hpp"

namespace platform {
class Event;
class Stage;
} // namespace platform

namespace velmora {

// Lets a built-in player play: every tick it reads the screen, asks the bot for clicks when
// the last ones are done, and makes them one at a time, at a person's pace, posted to the
// stage's input path (the path that the window's mouse and the scripts take), which delivers
// them at the next tick boundary. It also keeps the
// tally an onlooker would: the clicks made and the buildings the player lost.
class BotDriver : public platform::Object {
public:
    // About three clicks a second.
    static constexpr double CLICK_GAP_MS = 330;
    // Headless, the run ends this long after the result screen came up.
    static constexpr double LEAVE_AFTER_MS = 1500;

    // Starts `bot` on the stage's frames. With `leaveWhenOver` the program exits once a battle
    // is over (a headless run of the arena has nothing more to watch).
    static std::shared_ptr<BotDriver> start(platform::Stage& stage, std::unique_ptr<Bot> bot, bool leaveWhenOver);

    BotDriver(platform::Stage& stage, std::unique_ptr<Bot> bot, bool leaveWhenOver);

    // One look at the screen and at most one click; called on each frame.
    void step(const BattleView& view);
    int clicks() const { return clicks_; }
    int harborsLost() const { return harborsLost_; }
    nlohmann::json dump() const;

private:
    void onFrame(platform::Event& e);
    void beginBattle(const BattleView& view);
    void countLosses(const BattleView& view);
    void click(StagePoint at);

    platform::Stage& stage_;
    std::unique_ptr<Bot> bot_;
    bool leaveWhenOver_;
    std::deque<StagePoint> pending_;
    double nextClickMs_ = 0;
    int clicks_ = 0;
    int harborsLost_ = 0;
    // Each building's last side, by where it stands: buildings never move.
    std::map<std::pair<double, double>, int> sides_;
    long long battle_ = 0; // the battle last seen (BattleView::battle)
    bool over_ = false;
    bool won_ = false;
    int endClock_ = 0;
    int stars_ = 0;
    double overAtMs_ = 0;
};

} // namespace velmora
