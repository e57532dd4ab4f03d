#pragma once
#include <array>
#include <string>
#include <vector>

namespace velmora {

// A point on the 800x600 stage.
struct StagePoint {
    double x = 0;
    double y = 0;
};

// A rectangle on the stage.
struct StageBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool contains(double px, double py, double margin = 0) const {
        return px >= x - margin && px <= x + width + margin && py >= y - margin && py <= y + height + margin;
    }
    StagePoint centre() const { return {x + width / 2, y + height / 2}; }
};

// One building as a person sees it on the field.
struct HarborView {
    std::string kind;  // "base", "camp", "cannon" or "gate"
    int type = 0;      // which building of its kind (hamlet, hall, citadel, ...): the picture tells
    int side = 0;      // its flag: 1 ours, -1 the opponent's, 0 nobody's
    int friends = 0;   // our soldiers there or on their way there
    int enemies = 0;   // the opponent's soldiers there or on their way there
    // The same soldiers weighed by their kind, as their pictures tell it: a plain soldier
    // weighs 1, a brute or a knight more (see BattleViewReader::weightOf).
    double friendPower = 0;
    double enemyPower = 0;
    int hp = 0;        // the health bar: current and full health
    int maxHp = 0;
    bool selected = false; // our source of orders (it glows)
    StagePoint place;      // where it stands
    StageBox picture;      // where its building is drawn: the place to click it
};

// Everything the built-in players may know: what the screen shows and nothing more.
struct BattleView {
    bool inBattle = false; // a battle is on the field
    // Which battle of the run this is (a new one each time a battle comes up, a restart too).
    long long battle = 0;
    bool over = false;     // the result screen is up
    bool won = false;      // ... and says the battle was won
    int stars = 0;         // ... and the stars it shows
    bool paused = false;   // the pause or help screen covers the field
    double nowMs = 0;      // the clock of the program
    int clock = 0;         // the war bar's clock, in seconds
    std::vector<HarborView> harbors;
    std::vector<StagePoint> enemySoldiers; // every opponent soldier on the field
    std::vector<StagePoint> friendSpots;   // and every one of ours
    int friendSoldiers = 0;                // our soldiers on the field
    std::array<int, 4> spellCounts{};      // casts left on each spell tile
    std::array<StagePoint, 4> spellTiles{}; // where the tiles are drawn
    int chosenSpell = -1;                   // the tile that is lit, or -1
    // The first level's guide: while a step is shown only its highlighted box takes clicks.
    bool guideShown = false;
    StageBox guideHighlight;

    int sideCount(int side) const {
        int n = 0;
        for (const auto& h : harbors) n += h.side == side ? 1 : 0;
        return n;
    }
};

} // namespace velmora
