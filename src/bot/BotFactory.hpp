#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bot/Bot.hpp"

namespace velmora {

// The built-in players by name (--bot NAME).
class BotFactory {
public:
    // A new bot, or null for a name that is not one.
    static std::unique_ptr<Bot> make(const std::string& name);
    static std::vector<std::string> names();
};

} // namespace velmora
