#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "utils/Singleton.hpp"

namespace velmora {

// The three save slots (0, 1 and 2) in the local store "Tarnwick". The key `key` of slot s is
// "profile" + s + key (stored by the cookie as "key_profile<s><key>"), so no two slots share a
// key. `order` is the current slot: saves and reads without a slot number use it.
class ProfileData : public Singleton<ProfileData> {
public:
    static constexpr const char* STORE_NAME = "Tarnwick";
    static constexpr const char* SCENARIOS = "scenarios";
    static constexpr const char* PLAYDATA = "playData";
    static constexpr const char* CARRY = "carry";
    static constexpr const char* PACK = "pack";
    // The slot's medals (the runtime records' saved shape) and the feats they are awarded for.
    static constexpr const char* MEDALS = "medals";
    static constexpr const char* FEATS = "feats";
    // Every key a slot holds: deleting a profile clears them all, so a new game starts afresh.
    static inline const char* const SLOT_KEYS[] = {SCENARIOS, PLAYDATA, CARRY, PACK, MEDALS, FEATS};
    static constexpr int SLOTS = 3;
    // The game's levels: a saved list is read no further, as the level records load no more.
    static constexpr int LEVELS = 27;

    // One slot's summary for the profile screen: levels won, stars of those levels.
    using SlotSummary = std::array<int32_t, 2>;

    ProfileData();

    int32_t order = 0;
    // The level records in memory belong to no slot (a practice launch plays on the built-in
    // records): writes to the current slot are skipped until a slot is chosen and loaded.
    bool practice = false;
    std::vector<nlohmann::json> profileStore; // holds nothing

    // Writes `data` under the key of the current slot (first made `order` unless that is -1).
    // False when the store did not take it; the game plays on either way, and the failure
    // reporter (when set) is told where and why. In practice, a write to the current slot
    // writes nothing and gives true: there is no progress of a slot to lose.
    bool saveProfile(const std::string& key, const nlohmann::json& data, int32_t order = -1);
    // Runs `writes` (saves of this store) and writes all of them out together in one write:
    // all or none reach the disk. False, told once to the failure reporter, when the write
    // failed. A practice launch's writes to the current slot are skipped as ever.
    bool saveTogether(const std::function<void()>& writes);
    // Makes `order` current and writes null under the key, which reads back as absent.
    bool delProfile(const std::string& key, int32_t order);
    // The stored value of the key in the current slot (first made `order` unless -1), or null.
    nlohmann::json getProfile(const std::string& key, int32_t order = -1);
    // The stored value of the key in `slot`, or null; the current slot stays as it is.
    nlohmann::json peekProfile(const std::string& key, int32_t slot) const;
    // Makes `slot` current and writes null under every key of the slot.
    bool delSlot(int32_t slot);
    // [wins, stars] of slots 0, 1 and 2 from their saved level lists; slot 2 is current after.
    std::vector<SlotSummary> getProfileArr();

    // Told of every write the store refused: the store file's path and the reason.
    using FailureReporter = std::function<void(const std::string& path, const std::string& reason)>;
    static void setFailureReporter(FailureReporter reporter);

    // The store's key of `key` in slot `slot` (without the cookie's prefix).
    static std::string keyOf(int32_t slot, const std::string& key);

private:
    static constexpr const char* PREFIX = "profile";
    static SlotSummary summarise(const nlohmann::json& levels);
    int batching_ = 0; // inside saveTogether: the one write at its end reports
};

} // namespace velmora
