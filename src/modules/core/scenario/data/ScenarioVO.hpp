#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "modules/core/base/data/BaseCF1VO.hpp"
#include "modules/core/camp/data/CampCF1VO.hpp"
#include "modules/core/cannon/data/CannonCF1VO.hpp"
#include "modules/core/gate/data/GateCF1VO.hpp"

namespace velmora {

// One level: its fixed data and placements from the document, and the player's progress on it
// (the part that a profile slot saves).
class ScenarioVO {
public:
    // Takes the next number of the shared id counter (the level parser then sets the
    // document's id).
    ScenarioVO();

    int32_t id = 0;
    std::string name;
    // Milliseconds from the battle's start to the opponent's first attack.
    int32_t first = 0;
    // Milliseconds between the opponent's later attacks.
    int32_t interval = 0;
    std::string des;
    bool win = false;
    int32_t winTime = 0;
    bool open = false;
    // Difficulty of the last battle: 2, 1 or 0.
    int32_t hardness = 0;
    int32_t kill = 0;
    int32_t loss = 0;
    // Seconds.
    int32_t time = 0;
    int32_t score = 0;
    int32_t stars = 0;
    std::vector<std::shared_ptr<BaseCF1VO>> baseCF1Store;
    std::vector<std::shared_ptr<CannonCF1VO>> cannonCF1Store;
    std::vector<std::shared_ptr<CampCF1VO>> campCF1Store;
    std::vector<std::shared_ptr<GateCF1VO>> gateCF1Store;
    // Casts granted per spell (before the difficulty bonus), spell0 to spell3.
    std::vector<int32_t> spellCounts;

    // Reads a `scenario` element: id, name, first, interval, the four spell allowances, des,
    // then the placement lists in the order base, cannon, camp, gate.
    void fill(const pugi::xml_node& scenario);

    // Takes the saved progress, each value brought into its range (see SavedLevel); a key
    // missing from the object gives false or 0.
    void update(const nlohmann::json& saved);
    // Clears the progress (the score stays).
    void reset();
    // The saved shape: id, win, winTime, open, hardness, kill, loss, time, stars.
    nlohmann::json data() const;

    // Each appends one placement per `item` of a level's list. A missing camp, cannon or gate
    // list means none of that kind; a missing base list leaves the level without bases (and a
    // debug trace), since a level must have one.
    void saveBaseCF1Store(const pugi::xml_node& list);
    void saveCampCF1Store(const pugi::xml_node& list);
    void saveCannonCF1Store(const pugi::xml_node& list);
    void saveGateCF1Store(const pugi::xml_node& list);
};

} // namespace velmora
