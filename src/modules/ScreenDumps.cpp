/*
 * Turns the live state of the screens and their data stores into JSON, one function per dump
 * section. Each function reads the singletons at the moment it is called and keeps nothing between
 * calls. A singleton is tested with exists() before ins() is used, and a section whose source has
 * not been made falls back to null, false, an empty list or a missing key. registerScreenDumps()
 * hands the functions to the dump under their section names.
 */
#include "modules/ScreenDumps.hpp"

#include "guid/Guid.hpp"
#include "modules/BattleHold.hpp"
#include "modules/bg/BG.hpp"
#include "modules/core/player/PlayerData.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/spell/SpellData.hpp"
#include "modules/credits/Credits.hpp"
#include "modules/curtain/Curtain.hpp"
#include "modules/gameBG/GameBG.hpp"
#include "modules/help/Help.hpp"
#include "modules/medal/MedalData.hpp"
#include "modules/medal/MedalProgress.hpp"
#include "modules/medal/view/Medals.hpp"
#include "modules/pause/Pause.hpp"
#include "modules/profile/Profile.hpp"
#include "modules/result/Result.hpp"
#include "modules/select/Select.hpp"
#include "modules/start/Start.hpp"
#include "modules/topBar/TopBar.hpp"
#include "modules/warBar/WarBar.hpp"
#include "platform/core/Dump.hpp"
#include "tools/tip/GenericTip.hpp"
#include "tools/tip/SaveNotice.hpp"
#include "utils/Cookie.hpp"

namespace velmora {

namespace {

// Reading the dump never makes a screen that the game has not made.
template <class T>
bool shown() {
    // The order matters: the short circuit keeps ins() from being reached for a screen that does
    // not exist.
    return T::exists() && T::ins().isShow();
}

nlohmann::json screens() {
    // Each inner pair begins with a string, so the JSON library builds an object keyed by screen
    // name rather than an array of arrays.
    return {
        {"BG", shown<BG>()},           {"Credits", shown<Credits>()}, {"Curtain", shown<Curtain>()},
        {"GameBG", shown<GameBG>()},   {"GenericTip", shown<GenericTip>()}, {"Help", shown<Help>()},
        {"Pause", shown<Pause>()},     {"Profile", shown<Profile>()}, {"Result", shown<Result>()},
        {"Select", shown<Select>()},   {"Start", shown<Start>()},     {"TopBar", shown<TopBar>()},
        {"WarBar", shown<WarBar>()},   {"SaveNotice", shown<SaveNotice>()}, {"Medals", shown<Medals>()},
    };
}

nlohmann::json profile() {
    // The file name is static, so it can be given even without profile data; a null order tells
    // this case apart.
    if (!ProfileData::exists()) return {{"order", nullptr}, {"fileName", Cookie::fileName}};
    const auto& profiles = ProfileData::ins();
    return {{"order", profiles.order},
            {"fileName", Cookie::fileName},
            {"practice", profiles.practice},
            {"notice", shown<SaveNotice>() ? nlohmann::json(SaveNotice::ins().text()) : nlohmann::json(nullptr)}};
}

nlohmann::json levels() {
    nlohmann::json out = nlohmann::json::array();
    if (!ScenarioData::exists()) return out;
    for (const auto& level : ScenarioData::ins().scenarioStore) {
        // The score is added to this local entry, so the level's own record is left as it was.
        nlohmann::json entry = level->data();
        entry["score"] = level->score;
        out.push_back(std::move(entry));
    }
    return out;
}

// One boolean per share option in radio list order, true when the option is not disabled; empty
// when the bar has no share control or options.
nlohmann::json shareOpen(const WarBar& bar) {
    nlohmann::json open = nlohmann::json::array();
    if (bar.share && bar.share->options())
        for (const auto& option : bar.share->options()->radioList()) open.push_back(!option->disable());
    return open;
}

nlohmann::json warBar() {
    // Gathered before the bar is looked at, because the counts belong to the spell store and are
    // reported even when no bar exists.
    nlohmann::json counts = nlohmann::json::array();
    if (SpellData::exists())
        for (const auto& spell : SpellData::ins().spellStore) counts.push_back(spell->counts);
    if (!WarBar::exists()) return {{"isShow", false}, {"counts", counts}};
    const auto& bar = WarBar::ins();
    // The conditional yields a temporary, which the reference keeps alive until the function
    // returns.
    const auto& chosen = bar.spellTile ? bar.spellTile->currentItem() : nullptr;
    return {
        {"isShow", bar.isShow()},
        {"time", bar.time()},
        {"num", bar.num()},
        {"counts", counts},
        {"chosen", chosen && chosen->selected() ? chosen->index() : -1},
        {"awaitingCast", bar.awaitingCast()},
        {"shakePace", bar.shakePace},
        // The share option the bar shows lit (-1: none), and those that can be chosen now.
        {"shareShown", bar.share && bar.share->options() ? bar.share->options()->currentIndex() : -1},
        {"shareOpen", shareOpen(bar)},
    };
}

// The medals of the slot in play, the feats that award them and the player's level.
nlohmann::json medals() {
    nlohmann::json open = nlohmann::json::array();
    if (MedalData::exists())
        for (const auto& m : MedalData::ins().medalStore)
            if (m->open) open.push_back(m->cfID);
    // Keys below are added only when their source exists, so a missing "level" means no player
    // data, not level zero.
    nlohmann::json out = {{"open", open}};
    if (MedalProgress::exists()) {
        out["sce"] = MedalProgress::ins().battlesWon;
        out["times"] = MedalProgress::ins().winsInARow;
    }
    if (PlayerData::exists()) {
        out["level"] = PlayerData::ins().level;
        out["xp"] = PlayerData::ins().xp;
    }
    if (Result::exists()) {
        // An existing result screen with no medals gives an empty list, while "lastWon" is absent
        // when there is no such screen.
        nlohmann::json won = nlohmann::json::array();
        for (const auto& m : Result::ins().medalsWon()) won.push_back(m->cfID);
        out["lastWon"] = won;
    }
    return out;
}

nlohmann::json tutorial() {
    // Without a guide, "curIndex" and "covered" are left out; a null step can also come from a
    // guide that has no current step.
    if (!Guid::exists()) return {{"listening", false}, {"step", nullptr}};
    const auto& guid = Guid::ins();
    const auto& step = guid.curStep();
    return {
        {"listening", guid.listening()},
        {"curIndex", guid.curIndex},
        {"step", step ? nlohmann::json(step->number()) : nlohmann::json(nullptr)},
        {"covered", guid.covered()},
    };
}

// What holds the battle still, by name.
nlohmann::json hold() {
    using By = BattleHold::By;
    // A new BattleHold::By value needs a row here, or its hold will be missing from the dump.
    static const std::pair<By, const char*> names[] = {
        {By::PauseScreen, "pauseScreen"}, {By::Help, "help"},          {By::ExitQuestion, "exitQuestion"},
        {By::Credits, "credits"},         {By::FocusLost, "focusLost"},
    };
    nlohmann::json out = nlohmann::json::array();
    // Names come out in table order, not in the order the holds were taken: FocusLost followed by
    // Help gives "help", "focusLost".
    for (const auto& [by, name] : names)
        if (BattleHold::heldBy(by)) out.push_back(name);
    return out;
}

} // namespace

void registerScreenDumps() {
    auto& dump = platform::Dump::ins();
    // The functions themselves are passed, not their results, so registering reads no game state.
    dump.addSection("screens", screens);
    dump.addSection("profile", profile);
    dump.addSection("levels", levels);
    dump.addSection("warBar", warBar);
    dump.addSection("tutorial", tutorial);
    dump.addSection("hold", hold);
    dump.addSection("medals", medals);
}

} // namespace velmora
