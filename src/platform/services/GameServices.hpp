#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Callback.hpp"

namespace platform {

// The online game-services package. There is no online service on the desktop: the player is
// never logged in, the user properties are empty, and saves are recorded but go nowhere (their
// completion callbacks never run, as for a player who isn't logged in).
class GameServices {
public:
    using Reply = Callback<void(const nlohmann::json& reply)>;

    static GameServices& ins();
    GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    bool isLoggedIn() const { return false; }
    const nlohmann::json& userProperties() const { return userProperties_; }
    void setUserProperties(const nlohmann::json& properties);
    // Stores `value` under the player's `key`, then replies through `done`.
    void put(const std::string& key, const nlohmann::json& value, Reply done = {});

    // Connects the portal's services. There is no portal service on the desktop: the call is
    // counted and the player stays logged out.
    void connect() { ++connects_; }
    int connects() const { return connects_; }

    // What was asked of it (for tests and diagnostics).
    const std::vector<std::pair<std::string, nlohmann::json>>& puts() const { return puts_; }
    const std::vector<nlohmann::json>& propertySaves() const { return propertySaves_; }
    void reset();

private:
    const nlohmann::json userProperties_ = nlohmann::json::object();
    std::vector<std::pair<std::string, nlohmann::json>> puts_;
    std::vector<nlohmann::json> propertySaves_;
    int connects_ = 0;
};

} // namespace platform
