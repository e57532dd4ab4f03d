/*
 * Builds lists of symbol names, each with the frame counts and named children its art must have.
 * screens() and battleArt() fill a new vector on each call, and allSymbols() joins the two, so no
 * state is shared between callers. Child paths start below their symbol and use dots, the
 * separator that find() in ArtTestSupport.hpp splits on. Numbered names come from indexed(), which
 * counts from 0 without padding.
 */
#pragma once
// Every art symbol the game looks up, written out from the list the screens and the battle rely
// on (not read from the library's code, so a misnamed or missing symbol shows up here).
#include <string>
#include <vector>

namespace art_test {

enum class Kind { Clip, Button, Text };

// A named child (a dotted path below the symbol) and what it must be.
struct Child {
    // Relative to the symbol, not to the parent entry: "offer.resume" is the child resume inside
    // the child offer.
    std::string path;
    Kind kind;
    // A default here lets most entries be written as {path, kind}; only the "cd" and "rate" clips
    // raise it, to 10 and 4.
    int minFrames = 1;
};

struct Symbol {
    // Not explicit, because the lists below call push_back({name, ...}) and
    // copy-list-initialization would reject an explicit constructor. The parameters hide the
    // members of the same name, so each std::move takes from the parameter.
    Symbol(std::string name, int minFrames = 1, int maxFrames = 1000, std::vector<Child> children = {})
        : name(std::move(name)), minFrames(minFrames), maxFrames(maxFrames), children(std::move(children)) {}
    std::string name;
    int minFrames;
    // Equal bounds pin an exact count, as with the flags' 8, 8. Since children is the last
    // parameter, entries that give it in the braces must spell out 1, 1000 first.
    int maxFrames;
    std::vector<Child> children;
    // Whether every frame must have drawn content (the order overlay's surface is invisible).
    bool visible = true;
};

inline std::string indexed(const std::string& stem, int i) { return stem + std::to_string(i); }

// Adds only the buttons, so callers list the parent clip themselves. Parent "menu", stem "tab" and
// count 3 give menu.tab0, menu.tab1 and menu.tab2. An empty parent must also drop the dot, or the
// path would begin with an empty name that find() looks up as a child.
inline void addButtons(std::vector<Child>& out, const std::string& parent, const std::string& stem, int count) {
    for (int i = 0; i < count; ++i)
        out.push_back({(parent.empty() ? "" : parent + ".") + indexed(stem, i), Kind::Button});
}

// Unlike addButtons, this adds the clip at the given path as well as its three parts, so callers
// must not list the stepper again.
inline void addStepper(std::vector<Child>& out, const std::string& at) {
    out.push_back({at, Kind::Clip});
    out.push_back({at + ".forward", Kind::Button});
    out.push_back({at + ".backward", Kind::Button});
    out.push_back({at + ".stepperValue", Kind::Text});
}

// Each block fills a local Symbol and push_back copies it, so children and flags have to be set
// before the push; a later change to the local would not reach the list.
inline std::vector<Symbol> screens() {
    std::vector<Symbol> s;
    {
        Symbol start{"velmora.modules.start.res.Start"};
        start.children.push_back({"menu", Kind::Clip});
        addButtons(start.children, "menu", "tab", 3);
        start.children.push_back({"logoBtn", Kind::Button});
        s.push_back(start);
    }
    {
        Symbol line{"velmora.core.line.res.LineBG"};
        line.visible = false;
        s.push_back(line);
    }
    s.push_back({"velmora.modules.topBar.res.TopBar", 1, 1000,
                 {{"soundBtn", Kind::Button}, {"musicBtn", Kind::Button}}});
    {
        Symbol war{"velmora.modules.warBar.res.WarBar"};
        war.children = {{"help", Kind::Button}, {"pause", Kind::Button}, {"logoBtn", Kind::Button},
                        {"spellTile", Kind::Clip}, {"time", Kind::Text}, {"num", Kind::Text}};
        // Four entries for each of item0 to item3; the cooldown-style "cd" clip needs at least 10
        // frames, the others only one.
        for (int i = 0; i < 4; ++i) {
            const std::string item = "spellTile." + indexed("item", i);
            war.children.push_back({item, Kind::Clip});
            war.children.push_back({item + ".cd", Kind::Clip, 10});
            war.children.push_back({item + ".counts", Kind::Text});
            war.children.push_back({item + ".bg", Kind::Button});
        }
        s.push_back(war);
    }
    {
        Symbol pause{"velmora.modules.pause.res.Pause"};
        pause.children = {{"bg", Kind::Clip}, {"soundTab", Kind::Clip}, {"musicTab", Kind::Clip},
                          {"resumeBtn", Kind::Button}, {"quitBtn", Kind::Button}, {"restartBtn", Kind::Button}};
        addButtons(pause.children, "soundTab", "tab", 2);
        addButtons(pause.children, "musicTab", "tab", 2);
        s.push_back(pause);
    }
    {
        Symbol result{"velmora.modules.ui.report.view.ResultView"};
        result.children = {{"rate", Kind::Clip}, {"menu", Kind::Clip}, {"time", Kind::Text}, {"score", Kind::Text},
                           {"victory", Kind::Clip}, {"defeat", Kind::Clip}, {"replayBtn", Kind::Button},
                           {"medal", Kind::Clip}, {"medal.title", Kind::Text}, {"medal.des", Kind::Text}};
        for (int i = 0; i < 3; ++i) {
            result.children.push_back({"rate." + indexed("item", i), Kind::Clip});
            result.children.push_back({"rate." + indexed("item", i) + ".star", Kind::Clip});
        }
        addButtons(result.children, "menu", "tab", 3);
        s.push_back(result);
    }
    {
        Symbol select{"velmora.modules.select.res.Select"};
        select.children = {{"scenarioTile", Kind::Clip}, {"menu", Kind::Clip}, {"back", Kind::Button},
                           {"logoBtn", Kind::Button}};
        // Runs from item0 to item11. With four entries an item, four for the stepper, three tabs
        // and the four listed above, the symbol ends up with 59 children.
        for (int i = 0; i < 12; ++i) {
            const std::string item = "scenarioTile." + indexed("item", i);
            select.children.push_back({item, Kind::Clip});
            select.children.push_back({item + ".bg", Kind::Button});
            select.children.push_back({item + ".rate", Kind::Clip, 4});
            select.children.push_back({item + ".num", Kind::Text});
        }
        addStepper(select.children, "scenarioTile.stepper");
        addButtons(select.children, "menu", "tab", 3);
        s.push_back(select);
    }
    {
        Symbol profile{"velmora.modules.profile.res.Profile"};
        profile.children = {{"profileTile", Kind::Clip}, {"options", Kind::Clip}, {"back", Kind::Button},
                            {"offer", Kind::Clip}, {"offer.text", Kind::Text}, {"offer.resume", Kind::Button},
                            {"offer.abandon", Kind::Button}};
        // The item clip has no entry of its own, but find() returns null as soon as one step of a
        // path is missing, so a lost item still shows through its parts. Listing ".confirm.yes"
        // ahead of ".confirm" is harmless because each path is complete in itself.
        for (int i = 0; i < 3; ++i) {
            const std::string item = "profileTile." + indexed("item", i);
            for (const char* b : {".bg", ".cover", ".delBtn", ".confirm.yes", ".confirm.no"})
                profile.children.push_back({item + b, Kind::Button});
            profile.children.push_back({item + ".info", Kind::Clip});
            profile.children.push_back({item + ".kept", Kind::Text});
            profile.children.push_back({item + ".info.sceRate", Kind::Text});
            profile.children.push_back({item + ".info.starRate", Kind::Text});
            profile.children.push_back({item + ".confirm", Kind::Clip});
        }
        addButtons(profile.children, "options", "radio", 2);
        s.push_back(profile);
    }
    {
        Symbol help{"velmora.modules.help.res.Help"};
        help.children = {{"bg", Kind::Clip}, {"helpTile", Kind::Clip}, {"back", Kind::Button}};
        for (int i = 0; i < 6; ++i) help.children.push_back({"helpTile." + indexed("item", i), Kind::Clip});
        addStepper(help.children, "helpTile.stepper");
        s.push_back(help);
    }
    {
        Symbol credits{"velmora.modules.credits.res.Credits"};
        credits.children = {{"creditsTab", Kind::Clip}, {"back", Kind::Button}, {"logoBtn", Kind::Button}};
        addButtons(credits.children, "creditsTab", "tab", 3);
        s.push_back(credits);
    }
    {
        Symbol medals{"velmora.modules.medal.res.Medals"};
        medals.children = {{"slotTab", Kind::Clip}, {"medalTile", Kind::Clip}, {"level", Kind::Text},
                           {"back", Kind::Button}};
        addButtons(medals.children, "slotTab", "tab", 3);
        // Covers item0 to item20, three entries each.
        for (int i = 0; i < 21; ++i) {
            const std::string item = "medalTile." + indexed("item", i);
            medals.children.push_back({item, Kind::Clip});
            medals.children.push_back({item + ".title", Kind::Text});
            medals.children.push_back({item + ".des", Kind::Text});
        }
        s.push_back(medals);
    }
    s.push_back({"game.modules.tips.res.GenericTip", 1, 1000,
                 {{"contentField", Kind::Text}, {"bg", Kind::Clip}, {"tip", Kind::Clip}}});
    s.push_back({"velmora.modules.bg.res.GameBG"});
    s.push_back({"velmora.modules.bg.res.BG"});
    // The curtain's pieces, posed by the curtain as it opens.
    for (const char* piece : {"Drape", "Beads", "Trim", "Crest"})
        s.push_back({std::string("velmora.modules.ui.curtain.res.Curtain") + piece});
    // Leave and stay, and the line that says what is kept; a desktop has no offer of more games.
    s.push_back({"mc_end", 1, 1000, {{"btn_y", Kind::Clip}, {"btn_n", Kind::Clip}, {"info", Kind::Text}}});
    return s;
}

// The loops here include their upper bound, unlike those in screens(): t <= 2 means three symbols,
// numbered 0 to 2. Keep that in mind when changing a count.
inline std::vector<Symbol> battleArt() {
    std::vector<Symbol> s;
    for (int t = 0; t <= 2; ++t) {
        // Each number gives four symbols. For 0 they are Base0 with open frame bounds, Base0_0
        // with exactly one frame, and Base0_1 and Base0_2 with 6 to 8 frames.
        const std::string base = indexed("velmora.modules.base.view.Base", t);
        s.push_back({base, 1, 1000});
        s.push_back({base + "_0", 1, 1});
        s.push_back({base + "_1", 6, 8});
        s.push_back({base + "_2", 6, 8});
    }
    for (int t = 0; t <= 1; ++t) {
        s.push_back({indexed("velmora.modules.camp.view.Camp", t)});
        s.push_back({indexed("velmora.modules.gate.view.Gate", t)});
    }
    for (int t = 0; t <= 3; ++t) s.push_back({indexed("velmora.modules.cannon.view.Cannon", t)});
    s.push_back({"velmora.modules.flag.res.Flag0", 8, 8});
    s.push_back({"velmora.modules.flag.res.Flag1", 8, 8});
    // The "stick" child is also what the health stick test looks up in this symbol and casts to
    // HealthStick.
    s.push_back({"velmora.modules.hpBar.res.HPBar0", 1, 1000, {{"bg", Kind::Clip}, {"stick", Kind::Clip}}});
    s.push_back({"velmora.modules.hpBar.res.HPBar1", 1, 1000, {{"bg", Kind::Clip}, {"stick", Kind::Clip}}});
    {
        // The count shows nothing until a harbor sets it.
        Symbol quantity{"velmora.modules.harbor.res.Quantity", 1, 1000, {{"total", Kind::Text}}};
        quantity.visible = false;
        s.push_back(quantity);
    }
    s.push_back({"game.modules.bubble.res.Bubble", 1, 1000, {{"contentField", Kind::Text}, {"bg", Kind::Clip}}});
    for (int t = 0; t <= 3; ++t) {
        // Only the suffixed names are listed, sixteen in all; there is no entry for a bare
        // Soldier0, as there is for Base0.
        const std::string soldier = indexed("velmora.modules.soldier.view.Soldier", t);
        s.push_back({soldier + "_0", 4, 6});
        s.push_back({soldier + "_1", 8, 8});
        s.push_back({soldier + "_2", 6, 8});
        s.push_back({soldier + "_3", 8, 10});
    }
    for (int k = 0; k <= 3; ++k) s.push_back({indexed("velmora.core.vehicle.ball.view.Ball", k), 2, 16});
    for (int k = 0; k <= 11; ++k) s.push_back({indexed("velmora.modules.effect.view.Effect", k), 8, 14});
    for (int k = 0; k <= 3; ++k) s.push_back({indexed("velmora.modules.spell.res.Spell", k), 2, 16});
    for (int k = 0; k <= 3; ++k) s.push_back({indexed("velmora.modules.cursor.res.Cursor", k), 2, 16});
    for (int k = 0; k <= 4; ++k) s.push_back({indexed("velmora.guid.res.Step", k), 1, 1000, {{"frame", Kind::Clip}}});
    for (int k = 0; k <= 9; ++k) s.push_back({indexed("velmora.modules.help.res.Image", k)});
    return s;
}

// Screens come first, then battle art, with no check for duplicates. The temporary from
// battleArt() lives until the loop ends, so referring to its elements is valid, and each one is
// copied.
inline std::vector<Symbol> allSymbols() {
    auto all = screens();
    for (auto& b : battleArt()) all.push_back(b);
    return all;
}

} // namespace art_test
