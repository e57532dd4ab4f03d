#pragma once
#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "utils/Singleton.hpp"

namespace velmora {

// Reads the configuration document: keeps it in Application::CONFIG and has every catalogue
// store fill itself from its section. Also holds the linkage prefixes of the battle's art.
class ResData : public Singleton<ResData> {
public:
    static inline const std::string SOLDIER_PREFIX = "velmora.modules.soldier.view.Soldier";
    static inline const std::string BASE_PREFIX = "velmora.modules.base.view.Base";
    static inline const std::string CANNON_PREFIX = "velmora.modules.cannon.view.Cannon";
    static inline const std::string CAMP_PREFIX = "velmora.modules.camp.view.Camp";
    static inline const std::string GATE_PREFIX = "velmora.modules.gate.view.Gate";
    static inline const std::string SOUND_PREFIX = "velmora.modules.sound.Sound";
    static inline const std::string CURSOR_PREFIX = "velmora.modules.cursor.view.Cursor";
    static inline const std::string GOODS_PREFIX = "velmora.modules.goods.view.Goods";
    static inline const std::string MEDAL_PREFIX = "velmora.modules.medal.view.Medal";
    static inline const std::string EFFECT_PREFIX = "velmora.modules.effect.view.Effect";
    static inline const std::string BALL_PREFIX = "velmora.core.vehicle.ball.view.Ball";

    // The level store (the battle registry's saveInScenarioStore) belongs to a later layer, so
    // it hands its fill operation in at start-up, before the document is parsed.
    using ScenarioStoreFiller = std::function<void(const pugi::xml_node& scenarios)>;
    void setScenarioStoreFiller(ScenarioStoreFiller filler) { scenarioStoreFiller_ = std::move(filler); }

    ResData() : Singleton("MainModel has already existed") {}

    // Fills everything, in this order: help pages, bubble lines, warnings, soldier, base,
    // camp, cannon, gate and ball types, spells, goods, medals, effects, and last the levels,
    // whose placements look their building types up as they are read. A missing section
    // leaves its store empty (and a debug trace).
    void parseGlobalXML(std::shared_ptr<pugi::xml_document> document);

private:
    ScenarioStoreFiller scenarioStoreFiller_;
};

} // namespace velmora
