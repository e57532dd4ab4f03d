#pragma once
#include "bot/Bot.hpp"

namespace velmora {

// Watches and never clicks: what the opponent does to a player who does nothing.
class IdleBot : public Bot {
public:
    std::string name() const override { return "idle"; }
    std::vector<StagePoint> decide(const BattleView&) override { return {}; }
};

} // namespace velmora
