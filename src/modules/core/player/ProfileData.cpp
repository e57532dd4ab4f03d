/*
 * Maps a slot and a key to one entry of the cookie store and remembers the current slot in
 * `order`. Writes and deletes both pass through saveProfile(), which decides on the practice skip
 * and on reporting a failure; saveTogether() holds those reports back and makes one of its own
 * after the commit. Naming a slot in a read or a write makes it current, except in peekProfile().
 */
#include "modules/core/player/ProfileData.hpp"

#include <algorithm>

#include "modules/core/scenario/data/SavedLevel.hpp"
#include "utils/Cookie.hpp"

namespace velmora {

// The store's name has to be set before the Cookie is first used for these slots, so this object
// must be constructed before then.
ProfileData::ProfileData() : Singleton("ProfileData has already existed") { Cookie::fileName = STORE_NAME; }

std::string ProfileData::keyOf(int32_t slot, const std::string& key) { return PREFIX + std::to_string(slot) + key; }

namespace {
ProfileData::FailureReporter& failureReporter() {
    static ProfileData::FailureReporter reporter;
    return reporter;
}
} // namespace

void ProfileData::setFailureReporter(FailureReporter reporter) { failureReporter() = std::move(reporter); }

bool ProfileData::saveProfile(const std::string& key, const nlohmann::json& data, int32_t slot) {
    // Only writes without a slot number are skipped in practice; naming a slot writes to it even
    // then.
    if (slot == -1 && practice) return true;
    if (slot != -1) order = slot;
    if (Cookie::put(keyOf(order, key), data)) return true;
    // Inside a batch a refused write stays quiet here, since saveTogether() reports for the whole
    // group.
    if (batching_ == 0 && failureReporter()) failureReporter()(Cookie::path(), Cookie::lastError());
    return false;
}

bool ProfileData::saveTogether(const std::function<void()>& writes) {
    Cookie::Batch batch;
    // A count rather than a flag, so calls can nest: an inner call finishes with the count at 1
    // and stays silent, and the outermost reports.
    ++batching_;
    try {
        writes();
    } catch (...) {
        // Without this an exception would leave the count raised, and later failures would never
        // be reported.
        --batching_;
        throw;
    }
    // Lowered before the check below, so the outermost call sees 0 and may report.
    --batching_;
    const bool ok = batch.commit();
    if (!ok && batching_ == 0 && failureReporter()) failureReporter()(Cookie::path(), Cookie::lastError());
    return ok;
}

bool ProfileData::delProfile(const std::string& key, int32_t slot) { return saveProfile(key, nullptr, slot); }

// The slot is passed on with every key, so the deletes are not skipped in practice.
bool ProfileData::delSlot(int32_t slot) {
    return saveTogether([&] {
        for (const char* key : SLOT_KEYS) delProfile(key, slot);
    });
}

nlohmann::json ProfileData::peekProfile(const std::string& key, int32_t slot) const {
    return Cookie::getObj(keyOf(slot, key));
}

nlohmann::json ProfileData::getProfile(const std::string& key, int32_t slot) {
    if (slot != -1) order = slot;
    return Cookie::getObj(keyOf(order, key));
}

std::vector<ProfileData::SlotSummary> ProfileData::getProfileArr() {
    std::vector<SlotSummary> out;
    for (int32_t slot = 0; slot < SLOTS; ++slot) out.push_back(summarise(getProfile(SCENARIOS, slot)));
    return out;
}

// Two won levels with 3 and 1 stars give {2, 4}; a level not won adds neither a win nor its stars.
// Anything but an array gives {0, 0}.
ProfileData::SlotSummary ProfileData::summarise(const nlohmann::json& levels) {
    SlotSummary sum{0, 0};
    if (!levels.is_array()) return sum;
    // A hand-edited or damaged list may hold anything: only won level objects count, read the
    // same way as the level records read them.
    const size_t known = std::min(levels.size(), static_cast<size_t>(LEVELS));
    for (size_t i = 0; i < known; ++i) {
        const nlohmann::json& level = levels[i];
        if (!SavedLevel::won(level)) continue;
        ++sum[0];
        sum[1] += SavedLevel::stars(level);
    }
    return sum;
}

} // namespace velmora
