/*
 * Turns a player's name into a fresh bot and lists the accepted names; "greedy" and "nospell"
 * build the same class, differing only in whether it may cast.
 */
#include "bot/BotFactory.hpp"

#include "bot/GreedyBot.hpp"
#include "bot/IdleBot.hpp"
#include "bot/RushBot.hpp"

namespace velmora {

std::unique_ptr<Bot> BotFactory::make(const std::string& name) {
    if (name == "idle") return std::make_unique<IdleBot>();
    if (name == "greedy") return std::make_unique<GreedyBot>(true);
    if (name == "nospell") return std::make_unique<GreedyBot>(false);
    if (name == "rush") return std::make_unique<RushBot>();
    return nullptr;
}

std::vector<std::string> BotFactory::names() { return {"idle", "greedy", "nospell", "rush"}; }

} // namespace velmora
