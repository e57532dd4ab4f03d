#include "modules/medal/MedalProgress.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "modules/core/player/PlayerData.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/medal/MedalData.hpp"
#include "modules/medal/data/FeatVO.hpp"

namespace velmora {

namespace {

// A saved count as a count: a whole number from 0; anything else reads as 0.
int32_t countOf(const nlohmann::json& from, const char* key) {
    if (!from.is_object() || !from.contains(key) || !from[key].is_number()) return 0;
    const double v = from[key].get<double>();
    if (!std::isfinite(v) || v <= 0) return 0;
    return static_cast<int32_t>(std::min(v, double(INT32_MAX)));
}

// The experience of a saved player record, as the read-back takes it, never below 0.
int32_t savedXp(const nlohmann::json& playData) {
    if (!playData.is_object() || !playData.contains("userProperties")) return 0;
    return countOf(playData["userProperties"], "xp");
}

} // namespace

nlohmann::json MedalProgress::featsData() const { return {{"sce", battlesWon}, {"times", winsInARow}}; }

void MedalProgress::readFeats(const nlohmann::json& saved) {
    battlesWon = countOf(saved, "sce");
    winsInARow = std::min(countOf(saved, "times"), battlesWon);
}

void MedalProgress::loadCurrentSlot() {
    auto& profiles = ProfileData::ins();
    auto& player = PlayerData::ins();
    player.resetProgress();
    player.updatePlayer(profiles.getProfile(ProfileData::PLAYDATA));
    player.updateCarry(profiles.getProfile(ProfileData::CARRY));
    player.updatePack(profiles.getProfile(ProfileData::PACK));
    player.xp = std::max(0, player.xp);
    player.updateLevel(); // the level is the experience's, whatever was saved beside it
    auto& medals = MedalData::ins();
    medals.closeAll();
    medals.updateMedals(profiles.getProfile(ProfileData::MEDALS));
    readFeats(profiles.getProfile(ProfileData::FEATS));
    slotInPlay_ = profiles.order;
}

std::vector<std::shared_ptr<MedalVO>> MedalProgress::afterBattle(bool won, int32_t seconds, int32_t kills) {
    if (ProfileData::ins().practice) return {};
    auto& medals = MedalData::ins();
    std::vector<bool> wasOpen;
    for (const auto& m : medals.medalStore) wasOpen.push_back(m->open);

    auto& player = PlayerData::ins();
    const int32_t before = player.level;
    player.updateLevel();
    if (won) {
        if (battlesWon < INT32_MAX) ++battlesWon;
        if (winsInARow < INT32_MAX) ++winsInARow;
        // One battle's experience may pass several levels: each level passed opens its medal,
        // the level reached is the award's own.
        for (int32_t l = std::max(before + 1, MedalData::FIRST_MEDAL_LEVEL); l < player.level; ++l) medals.awardLevel(l);
        FeatVO feat;
        feat.sce = battlesWon;
        feat.time = seconds;
        feat.kill = kills;
        feat.times = winsInARow;
        feat.level = player.level;
        medals.checkMedalStatus(feat); // saves the player record into the slot too
    } else {
        winsInARow = 0;
        player.localSaveData();
    }
    save();

    std::vector<std::shared_ptr<MedalVO>> opened;
    for (size_t i = 0; i < medals.medalStore.size(); ++i)
        if (medals.medalStore[i]->open && (i >= wasOpen.size() || !wasOpen[i])) opened.push_back(medals.medalStore[i]);
    return opened;
}

void MedalProgress::save() {
    auto& profiles = ProfileData::ins();
    profiles.saveProfile(ProfileData::MEDALS, MedalData::ins().medalsData());
    profiles.saveProfile(ProfileData::FEATS, featsData());
}

MedalProgress::SlotMedals MedalProgress::peekSlot(int32_t slot) {
    const auto& profiles = ProfileData::ins();
    SlotMedals out;
    const auto& catalogue = MedalData::ins().medalStore;
    out.open.assign(catalogue.size(), false);
    const nlohmann::json saved = profiles.peekProfile(ProfileData::MEDALS, slot);
    if (saved.is_array()) {
        // Read as the game reads them back: entry i names its medal by cfID.
        for (size_t i = 0; i < saved.size() && i < catalogue.size(); ++i) {
            const nlohmann::json& e = saved[i];
            if (!e.is_object() || !e.contains("cfID") || !e["cfID"].is_number()) continue;
            const double at = e["cfID"].get<double>();
            if (!(at >= 0 && at < double(catalogue.size()))) continue;
            out.open[static_cast<size_t>(at)] = e.contains("open") && e["open"].is_boolean() && e["open"].get<bool>();
        }
    }
    out.xp = savedXp(profiles.peekProfile(ProfileData::PLAYDATA, slot));
    out.level = PlayerData::levelFor(out.xp);
    out.battlesWon = countOf(profiles.peekProfile(ProfileData::FEATS, slot), "sce");
    return out;
}

} // namespace velmora
