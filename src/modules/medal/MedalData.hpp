#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "modules/medal/data/FeatVO.hpp"
#include "modules/medal/data/MedalCFVO.hpp"
#include "modules/medal/data/MedalVO.hpp"
#include "platform/core/Object.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The medal catalogue, one runtime record per medal, and the award operation.
class MedalData : public platform::Object, public Singleton<MedalData> {
public:
    MedalData() : Singleton("MedalData has already existed") {}

    // Levels 10 to 18 open the level medals 12 to 20.
    static constexpr int32_t FIRST_MEDAL_LEVEL = 10;
    static constexpr int32_t LAST_MEDAL_LEVEL = 18;
    static constexpr int32_t FIRST_LEVEL_MEDAL = 12;

    std::vector<std::shared_ptr<MedalCFVO>> medalCFStore;
    // Indexed by cfID: the ids run 0, 1, 2... in document order.
    std::vector<std::shared_ptr<MedalVO>> medalStore;

    // Appends, for every `medal` child, its catalogue record and that record's runtime copy.
    void saveInMedalStore(const pugi::xml_node& section);
    // The first runtime record with this cfID, or null.
    std::shared_ptr<MedalVO> getMedal(int32_t id) const;
    // Opens the medals whose conditions the feats meet (at most one per group), then saves the
    // medals and the player record.
    void checkMedalStatus(const FeatVO& feat);
    // The level group of the award on its own: opens the medal of exactly this level.
    void awardLevel(int32_t level);
    // Every medal closed, as a new player's.
    void closeAll();
    // Online only, while the player is logged in.
    void saveMedals();
    // Reads medal states back from a saved list of runtime records; null changes nothing.
    void updateMedals(const nlohmann::json& saved);

    // The runtime records as the online save writes them.
    nlohmann::json medalsData() const;

private:
    void award(int32_t id);
    void onMedalsSaved(const nlohmann::json& reply);
};

} // namespace velmora
