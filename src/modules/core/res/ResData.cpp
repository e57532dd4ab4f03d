/*
 * Splits the configuration document among the stores. parseGlobalXML first publishes the document
 * in Application::CONFIG, then finds each section by name and passes it to its store's save
 * method, even when the node is empty. The levels go to a filler handed in beforehand through
 * setScenarioStoreFiller.
 */
#include "modules/core/res/ResData.hpp"

#include "global/Application.hpp"
#include "modules/core/ball/BallData.hpp"
#include "modules/core/base/BaseData.hpp"
#include "modules/core/camp/CampData.hpp"
#include "modules/core/cannon/CannonData.hpp"
#include "modules/core/dialog/DialogData.hpp"
#include "modules/core/effect/EffectData.hpp"
#include "modules/core/gate/GateData.hpp"
#include "modules/core/goods/GoodsData.hpp"
#include "modules/core/soldier/SoldierData.hpp"
#include "modules/core/spell/SpellData.hpp"
#include "modules/help/data/HelpData.hpp"
#include "modules/medal/MedalData.hpp"
#include "tools/alert/data/WarnningData.hpp"
#include "utils/Debug.hpp"

namespace velmora {

namespace {

// The first section of this name; an empty node (and a trace) when the document lacks it.
pugi::xml_node section(const pugi::xml_node& parent, const char* name) {
    // A missing child comes back as a null node, which pugixml lets callers search and iterate
    // like an empty one, so the stores can be called without a test.
    pugi::xml_node s = parent.child(name);
    if (!s) Debug::trace(std::string("configuration document lacks the section"), std::string(name));
    return s;
}

} // namespace

void ResData::parseGlobalXML(std::shared_ptr<pugi::xml_document> document) {
    Application::CONFIG = std::move(document);
    // A null document gives a null root; every lookup below then traces and yields an empty node
    // instead of failing.
    const pugi::xml_node root = Application::CONFIG ? Application::CONFIG->child("root") : pugi::xml_node();
    // Seven type sections hang under this node, from soldiers to spells. If it is missing, each of
    // them is traced as missing too.
    const pugi::xml_node elements = section(root, "elements");

    HelpData::ins().saveInHelpStore(section(root, "helps"));
    DialogData::ins().saveInDialogStore(section(root, "dialog"));
    WarnningData::ins().saveInWarnningStore(section(root, "warnning"));
    SoldierData::ins().saveInSoldierStore(section(elements, "soldiers"));
    BaseData::ins().saveInBaseCF0Store(section(elements, "bases"));
    CampData::ins().saveInCampCF0Store(section(elements, "camps"));
    CannonData::ins().saveInCannonCF0Store(section(elements, "cannons"));
    GateData::ins().saveInGateCF0Store(section(elements, "gates"));
    BallData::ins().saveInBallStore(section(elements, "balls"));
    SpellData::ins().saveInSpellStore(section(elements, "spells"));
    GoodsData::ins().saveInGoodsStore(section(root, "goods"));
    MedalData::ins().saveInMedalStore(section(root, "medals"));
    EffectData::ins().saveInEffectStore(section(root, "effects"));

    // Without a filler the levels are skipped with a trace, while the stores filled above keep
    // their records.
    const pugi::xml_node scenarios = section(root, "scenarios");
    if (scenarioStoreFiller_) scenarioStoreFiller_(scenarios);
    else Debug::trace(std::string("ResData: no level store to fill"));
}

} // namespace velmora
