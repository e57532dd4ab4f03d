/*
 * Builds the medal records from the configuration's XML, opens them when a battle's feats or the
 * player's level qualify, and moves their open state to and from JSON. Loading fills two parallel
 * lists, and the work after that is done on the runtime list alone. saveInMedalStore has to run
 * first: with an empty list an award only traces and a read-back changes nothing. MedalProgress
 * drives the rest, closing the medals before it reads a slot back and passing the feats in after a
 * won battle.
 */
#include "modules/medal/MedalData.hpp"

#include <string>

#include "modules/core/player/PlayerData.hpp"
#include "modules/core/res/AttributeConversion.hpp"
#include "platform/core/Callback.hpp"
#include "platform/services/GameServices.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void MedalData::saveInMedalStore(const pugi::xml_node& section) {
    using C = AttributeConversion;
    for (const pugi::xml_node& e : section.children("medal")) {
        auto vo = std::make_shared<MedalCFVO>();
        vo->id = C::integer(e, "id");
        vo->type = C::integer(e, "type");
        vo->title = C::text(e, "title");
        vo->des = C::text(e, "des");
        medalCFStore.push_back(vo);
        // A separate record goes in at the same position, so opening a medal leaves the catalogue
        // entry untouched. Nothing is cleared first; a second call would append the whole set
        // again.
        medalStore.push_back(vo->medalVO());
    }
}

std::shared_ptr<MedalVO> MedalData::getMedal(int32_t id) const {
    for (const auto& vo : medalStore)
        if (vo->cfID == id) return vo;
    return nullptr;
}

void MedalData::award(int32_t id) {
    if (auto medal = getMedal(id)) medal->open = true;
    else Debug::trace(std::string("MedalData: no medal"), id);
}

// Each group is a chain: the first line that matches awards its medal and ends the group.
void MedalData::checkMedalStatus(const FeatVO& f) {
    // Exact matches: with 11 battles won this group awards nothing, so medal 1 depends on the call
    // made at 10.
    if (f.sce == 1) award(0);
    else if (f.sce == 10) award(1);
    else if (f.sce == 20) award(2);

    if (f.sce >= 5) {
        if (f.time > 120 && f.time <= 240) award(3);
        else if (f.time > 60 && f.time <= 120) award(4);
        else if (f.time > 0 && f.time <= 60) award(5);

        // The ranges meet at 160 kills, where the earlier line wins: 160 gives medal 7, 161 gives
        // medal 8.
        if (f.kill >= 80 && f.kill < 120) award(6);
        else if (f.kill >= 120 && f.kill <= 160) award(7);
        else if (f.kill >= 160) award(8);

        if (f.times >= 3 && f.times < 6) award(9);
        else if (f.times >= 6 && f.times <= 9) award(10);
        else if (f.times >= 9) award(11);
    }

    awardLevel(f.level);

    saveMedals();
    PlayerData::ins().saveData();
    PlayerData::ins().localSaveData();
}

void MedalData::awardLevel(int32_t level) {
    // Level 12 gives 12 + (12 - 10) = medal 14; a level outside 10 to 18 awards nothing.
    if (level >= FIRST_MEDAL_LEVEL && level <= LAST_MEDAL_LEVEL) award(FIRST_LEVEL_MEDAL + (level - FIRST_MEDAL_LEVEL));
}

void MedalData::closeAll() {
    for (const auto& m : medalStore) m->open = false;
}

nlohmann::json MedalData::medalsData() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& m : medalStore)
        list.push_back({{"cfID", m->cfID}, {"type", m->type}, {"name", m->name},
                        {"title", m->title}, {"des", m->des}, {"open", m->open}});
    return list;
}

void MedalData::saveMedals() {
    auto& services = platform::GameServices::ins();
    if (!services.isLoggedIn()) return;
    services.put("medals", medalsData(), platform::callback(this, &MedalData::onMedalsSaved));
}

void MedalData::onMedalsSaved(const nlohmann::json& reply) {
    Debug::trace(std::string("medals data saved!!!!!!!!!!!!!!!!!!"), reply.dump());
}

// Entry i names its medal by cfID; that cfID is used as the position in medalStore. An entry
// whose cfID is no valid position is skipped rather than written out of bounds.
void MedalData::updateMedals(const nlohmann::json& saved) {
    if (!saved.is_array()) return;
    for (size_t i = 0; i < medalStore.size() && i < saved.size(); ++i) {
        const nlohmann::json& entry = saved[i];
        if (!entry.is_object() || !entry.contains("cfID") || !entry["cfID"].is_number()) continue;
        const auto at = static_cast<int64_t>(entry["cfID"].get<double>());
        if (at < 0 || at >= static_cast<int64_t>(medalStore.size())) {
            Debug::trace(std::string("MedalData: saved medal outside the catalogue"), static_cast<int32_t>(at));
            continue;
        }
        // A missing or non-boolean flag closes the medal, even one that was open until now.
        const bool open = entry.contains("open") && entry["open"].is_boolean() && entry["open"].get<bool>();
        medalStore[static_cast<size_t>(at)]->open = open;
    }
}

} // namespace velmora
