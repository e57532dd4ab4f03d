#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/medal/data/MedalVO.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The medals of the profile slot in play, and the feats they are awarded for. Medals are kept
// with the slot in the local store (a desktop has no online service to keep them), beside the
// player record whose experience gives the player's level. Choosing a slot reads all of it
// back; every battle's result counts the feats, awards by the catalogue's rules and saves.
// A practice battle belongs to no slot: it awards nothing and keeps nothing.
class MedalProgress : public Singleton<MedalProgress> {
public:
    MedalProgress() : Singleton("MedalProgress has already existed") {}

    // The slot last chosen and read back, or -1 before any (the profile screen's summaries move
    // the store's current slot about; this is the one the player plays in).
    int32_t slotInPlay() const { return slotInPlay_; }

    // Battles won in the slot, and won one after another since the last defeat.
    int32_t battlesWon = 0;
    int32_t winsInARow = 0;

    // Reads the current slot's medals, feats and player record; a store written before medals
    // were kept (or a new slot) gives a new player's: every medal closed, nothing won.
    void loadCurrentSlot();
    // Counts the battle that just ended (its experience already added to the player record),
    // awards what it earned and saves the slot. The medals it opened, in catalogue order.
    std::vector<std::shared_ptr<MedalVO>> afterBattle(bool won, int32_t seconds, int32_t kills);

    // What a slot holds, read from the store without touching the game's records.
    struct SlotMedals {
        std::vector<bool> open; // by catalogue id
        int32_t xp = 0;
        int32_t level = 0;
        int32_t battlesWon = 0;
    };
    static SlotMedals peekSlot(int32_t slot);

private:
    nlohmann::json featsData() const;
    void readFeats(const nlohmann::json& saved);
    void save();

    int32_t slotInPlay_ = -1;
};

} // namespace velmora
