#include "platform/services/GameServices.hpp"

#include <stdexcept>

namespace platform {

namespace {
bool& existed() {
    static bool flag = false;
    return flag;
}
} // namespace

GameServices& GameServices::ins() {
    static GameServices services;
    return services;
}

GameServices::GameServices() {
    if (existed()) throw std::logic_error("GameServices has already existed");
    existed() = true;
}

void GameServices::setUserProperties(const nlohmann::json& properties) { propertySaves_.push_back(properties); }

void GameServices::put(const std::string& key, const nlohmann::json& value, Reply) {
    // Not logged in: nothing is stored, so there is no reply to give.
    puts_.emplace_back(key, value);
}

void GameServices::reset() {
    puts_.clear();
    propertySaves_.clear();
    connects_ = 0;
}

} // namespace platform
