/*
 * Moves one level between its three forms: the XML element that defines it, the live object and
 * the JSON progress of a save. fill builds the fixed part and the placement lists through one
 * shared template, while update, reset and data handle the progress fields (data adds the id).
 * Those three must cover the same fields, or a value would be lost on a save or survive a reset.
 */
#include "modules/core/scenario/data/ScenarioVO.hpp"

#include <string>

#include "global/Application.hpp"
#include "modules/core/res/AttributeConversion.hpp"
#include "modules/core/scenario/data/SavedLevel.hpp"
#include "utils/Debug.hpp"

namespace velmora {

namespace {

// Such a placement will make no harbor; say which, while the level is known.
void traceMissingType(int32_t level, const char* kind, int32_t type) {
    Debug::trace(std::string("level ") + std::to_string(level) + ": " + kind + " placement names missing type " +
                 std::to_string(type));
}

// Appends one placement per `item` of a level's list; `type` is the placement's joined type.
template <class Placement, class Type>
void appendPlacements(std::vector<std::shared_ptr<Placement>>& store, const pugi::xml_node& list, int32_t level,
                      const char* kind, std::shared_ptr<Type> Placement::*type) {
    for (const pugi::xml_node& item : list.children("item")) {
        auto placement = Placement::fromItem(item);
        // A placement without a type is traced but still stored, so code that reads the store must
        // expect a null type pointer.
        if (!((*placement).*type)) traceMissingType(level, kind, placement->cfID());
        store.push_back(std::move(placement));
    }
}

} // namespace

ScenarioVO::ScenarioVO() : id(Application::BID++) {}

void ScenarioVO::fill(const pugi::xml_node& scenario) {
    using C = AttributeConversion;
    // Set first, since the placement lists below use the id in their traces.
    id = C::integer(scenario, "id");
    name = C::text(scenario, "name");
    first = C::integer(scenario, "first");
    interval = C::integer(scenario, "interval");
    // Appended, like the placements, so a second fill on the same object would give eight
    // allowances instead of four.
    for (const char* key : {"spell0", "spell1", "spell2", "spell3"}) spellCounts.push_back(C::integer(scenario, key));
    des = C::text(scenario, "des");
    saveBaseCF1Store(scenario.child("base"));
    saveCannonCF1Store(scenario.child("cannon"));
    saveCampCF1Store(scenario.child("camp"));
    saveGateCF1Store(scenario.child("gate"));
}

// The saved id is not read, so the caller must pair the object with the right level.
void ScenarioVO::update(const nlohmann::json& saved) {
    win = SavedLevel::won(saved);
    winTime = SavedLevel::count(saved, "winTime");
    open = SavedLevel::flag(saved, "open");
    hardness = SavedLevel::hardness(saved);
    kill = SavedLevel::count(saved, "kill");
    loss = SavedLevel::count(saved, "loss");
    time = SavedLevel::count(saved, "time");
    stars = SavedLevel::stars(saved);
}

void ScenarioVO::reset() {
    win = false;
    winTime = 0;
    open = false;
    hardness = 0;
    kill = 0;
    loss = 0;
    time = 0;
    stars = 0;
}

nlohmann::json ScenarioVO::data() const {
    return {{"id", id},     {"win", win},   {"winTime", winTime}, {"open", open}, {"hardness", hardness},
            {"kill", kill}, {"loss", loss}, {"time", time},       {"stars", stars}};
}

void ScenarioVO::saveBaseCF1Store(const pugi::xml_node& list) {
    if (!list) {
        Debug::trace(std::string("level has no base list"), id);
        return;
    }
    appendPlacements(baseCF1Store, list, id, "base", &BaseCF1VO::baseCF0VO);
}

// Needs no check for a missing list: a null pugixml node has no children, so the loop simply does
// not run.
void ScenarioVO::saveCampCF1Store(const pugi::xml_node& list) {
    appendPlacements(campCF1Store, list, id, "camp", &CampCF1VO::campCF0VO);
}

void ScenarioVO::saveCannonCF1Store(const pugi::xml_node& list) {
    appendPlacements(cannonCF1Store, list, id, "cannon", &CannonCF1VO::cannonCF0VO);
}

void ScenarioVO::saveGateCF1Store(const pugi::xml_node& list) {
    appendPlacements(gateCF1Store, list, id, "gate", &GateCF1VO::gateCF0VO);
}

} // namespace velmora
