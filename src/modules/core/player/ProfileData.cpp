#include "modules/core/player/ProfileData.hpp"

#include "utils/Cookie.hpp"

namespace velmora {

ProfileData::ProfileData() : Singleton("ProfileData has already existed") { Cookie::fileName = STORE_NAME; }

std::string ProfileData::keyOf(int32_t slot, const std::string& key) { return PREFIX + std::to_string(slot) + key; }

bool ProfileData::saveProfile(const std::string& key, const nlohmann::json& data, int32_t slot) {
    if (slot != -1) order = slot;
    return Cookie::put(keyOf(order, key), data);
}

bool ProfileData::delProfile(const std::string& key, int32_t slot) { return saveProfile(key, nullptr, slot); }

nlohmann::json ProfileData::getProfile(const std::string& key, int32_t slot) {
    if (slot != -1) order = slot;
    return Cookie::getObj(keyOf(order, key));
}

std::vector<ProfileData::SlotSummary> ProfileData::getProfileArr() {
    std::vector<SlotSummary> out;
    for (int32_t slot = 0; slot < SLOTS; ++slot) out.push_back(summarise(getProfile(SCENARIOS, slot)));
    return out;
}

ProfileData::SlotSummary ProfileData::summarise(const nlohmann::json& levels) {
    SlotSummary sum{0, 0};
    if (!levels.is_array()) return sum;
    // A hand-edited or damaged list may hold anything: only won level objects count.
    for (const auto& level : levels) {
        if (!level.is_object()) continue;
        const auto win = level.find("win");
        if (win == level.end() || !win->is_boolean() || !win->get<bool>()) continue;
        ++sum[0];
        const auto stars = level.find("stars");
        if (stars == level.end() || !stars->is_number()) continue;
        const double n = stars->get<double>();
        sum[1] += n <= 0 ? 0 : n >= 3 ? 3 : static_cast<int32_t>(n); // a level holds 0 to 3
    }
    return sum;
}

} // namespace velmora
