/*
 * Lets configuration tests fill the game's catalogues from XML text without leaving entries behind
 * for the next test. SetUp empties the stores and registers a filler with ResData; parse() then
 * turns the text into a document and passes it to the global parse, which hands the scenario nodes
 * to that filler. The filler notes how full three catalogues are before it builds the levels. A
 * derived fixture has to run this SetUp before it calls parse().
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "global/Application.hpp"
#include "modules/core/ball/BallData.hpp"
#include "modules/core/base/BaseData.hpp"
#include "modules/core/camp/CampData.hpp"
#include "modules/core/cannon/CannonData.hpp"
#include "modules/core/dialog/DialogData.hpp"
#include "modules/core/effect/EffectData.hpp"
#include "modules/core/gate/GateData.hpp"
#include "modules/core/goods/GoodsData.hpp"
#include "modules/core/player/PlayerData.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/soldier/SoldierData.hpp"
#include "modules/core/spell/SpellData.hpp"
#include "modules/help/data/HelpData.hpp"
#include "modules/medal/MedalData.hpp"
#include "tools/alert/data/WarnningData.hpp"

namespace velmora::test {

// The stores are process-wide singletons; each test starts them empty and stands in for the
// battle registry's level store by collecting the levels the parse hands over.
class ConfigFixture : public ::testing::Test {
protected:
    std::vector<std::shared_ptr<ScenarioVO>> levels;
    // What the catalogues held at the moment the levels were read.
    size_t soldiersWhenLevelsRead = 0, basesWhenLevelsRead = 0, effectsWhenLevelsRead = 0;

    void SetUp() override {
        clearStores();
        // The callback captures this fixture, so it must not stay registered after the test. The
        // sizes are taken ahead of the loop because fill() may look up types that have to be
        // loaded by then.
        ResData::ins().setScenarioStoreFiller([this](const pugi::xml_node& scenarios) {
            soldiersWhenLevelsRead = SoldierData::ins().soldierCFStore.size();
            basesWhenLevelsRead = BaseData::ins().baseCF0Store.size();
            effectsWhenLevelsRead = EffectData::ins().effectCFStore.size();
            for (const pugi::xml_node& s : scenarios.children("scenario")) {
                auto vo = std::make_shared<ScenarioVO>();
                vo->fill(s);
                levels.push_back(vo);
            }
        });
    }

    void TearDown() override {
        // Dropping the callback first keeps a later parse from writing into a destroyed fixture.
        ResData::ins().setScenarioStoreFiller({});
        clearStores();
    }

    // A catalogue missing from this list would carry its entries into the next test. The player's
    // carry and pack are not emptied here.
    static void clearStores() {
        HelpData::ins().helpStore.clear();
        DialogData::ins().dialogStore.clear();
        WarnningData::ins().warnningStore.clear();
        SoldierData::ins().soldierCFStore.clear();
        BaseData::ins().baseCF0Store.clear();
        CampData::ins().campCF0Store.clear();
        CannonData::ins().cannonCF0Store.clear();
        GateData::ins().gateCF0Store.clear();
        BallData::ins().ballCFStore.clear();
        SpellData::ins().spellStore.clear();
        GoodsData::ins().goodsCFStore.clear();
        MedalData::ins().medalCFStore.clear();
        MedalData::ins().medalStore.clear();
        EffectData::ins().effectCFStore.clear();
        PlayerData::ins().store.clear();
        Application::CONFIG.reset();
    }

    // A parse error is recorded as a non-fatal failure, so the document is still returned and the
    // test goes on.
    static std::shared_ptr<pugi::xml_document> document(const std::string& xml) {
        auto doc = std::make_shared<pugi::xml_document>();
        const pugi::xml_parse_result result = doc->load_string(xml.c_str());
        EXPECT_TRUE(result) << result.description();
        return doc;
    }

    void parse(const std::string& xml) { ResData::ins().parseGlobalXML(document(xml)); }
};

} // namespace velmora::test
