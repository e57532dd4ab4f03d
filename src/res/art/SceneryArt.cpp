/*
 * Builds the full-stage pictures as clips and registers a factory for each under its symbol name.
 * The backdrop and the battlefield are painted back to front on a fixed 800 by 600 stage, so the
 * order of the calls decides what covers what. Scattered details take their places from noise
 * seeded by the loop index. The curtain is split into separate clips so that its parts can be
 * posed independently, and the order overlay's clip is just an invisible surface.
 */
#include "res/art/SceneryArt.hpp"

#include <cmath>

#include "res/art/FxShapes.hpp"
#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using platform::MovieClip;
using platform::Point;
using ClipPtr = std::shared_ptr<MovieClip>;

namespace {

constexpr double W = 800, H = 600;
constexpr double PI = 3.14159265358979323846;

double rnd(unsigned seed) { return FxShapes::noise(seed); }

// --- the menus' backdrop: a valley with two castles under a wide sky --------------------------

void tree(Pen& pen, double x, double y, double s, uint32_t color) {
    pen.shadow(x + 2 * s, y + 1, 11 * s, 3.5 * s, 0.25);
    pen.rect(x - 2 * s, y - 8 * s, 4 * s, 9 * s, Style::outlined(Palette::WOOD_DARK, 1));
    pen.circle(x, y - 16 * s, 11 * s, Style::outlined(color, std::max(1.0, 1.5 * s)));
    pen.circle(x - 4 * s, y - 20 * s, 5 * s, Style::flat(Palette::lighter(color, 0.2), 0.8));
}

void banner(Pen& pen, double x, double y, double h, uint32_t color, bool pennant) {
    pen.line(x, y, x, y - h, 2, 0x4A3A2A);
    if (pennant) {
        pen.poly({{x, y - h}, {x + 16, y - h + 5}, {x, y - h + 10}}, Style::outlined(color, 1.2));
    } else {
        pen.poly({{x, y - h}, {x + 14, y - h}, {x + 11, y - h + 5}, {x + 14, y - h + 10}, {x, y - h + 10}},
                 Style::outlined(color, 1.2));
    }
}

void castle(Pen& pen, double x, double y, double s, uint32_t side, bool pennant) {
    const Style wall = Style::outlined(Palette::STONE, 1.5);
    const Style dark = Style::outlined(Palette::STONE_DARK, 1.5);
    const Style roof = Style::outlined(side == Palette::PLAYER ? Palette::PLAYER_DARK : Palette::ENEMY_DARK, 1.5);
    pen.save();
    // Moving before scaling keeps x and y in stage units; the other way round, the castle at 180
    // with scale 0.95 would stand at 171. The outlines shrink as well, from 1.5 to 1.05 at scale
    // 0.7.
    pen.translate(x, y);
    pen.scale(s);
    pen.shadow(0, 2, 70, 8, 0.25);
    pen.rect(-58, -38, 116, 40, wall);
    // Seven merlons, 17.5 apart, span the wall from -58 to 57. The towers and the keep are drawn
    // over them, so only the second and the sixth stay fully in view.
    for (int i = 0; i < 7; ++i) pen.rect(-58 + i * 17.5, -46, 10, 9, wall);
    pen.rect(-70, -70, 28, 72, dark);
    pen.rect(42, -70, 28, 72, dark);
    pen.poly({{-74, -70}, {-56, -100}, {-38, -70}}, roof);
    pen.poly({{38, -70}, {56, -100}, {74, -70}}, roof);
    pen.rect(-22, -92, 44, 94, wall);
    pen.poly({{-27, -92}, {0, -128}, {27, -92}}, roof);
    pen.roundRect(-10, -22, 20, 24, 9, Style::flat(0x3A2A1E));
    pen.rect(-7, -74, 6, 10, Style::flat(0x2A2E38));
    pen.rect(1, -74, 6, 10, Style::flat(0x2A2E38));
    pen.rect(-59, -36, 114, 8, Style::flat(0xFFFFFF, 0.15));
    banner(pen, -56, -100, 18, side, pennant);
    banner(pen, 56, -100, 18, side, pennant);
    banner(pen, 0, -128, 22, side, pennant);
    pen.restore();
}

void cloud(Pen& pen, double x, double y, double s) {
    pen.ellipse(x, y + 10 * s, 60 * s, 10 * s, Style::flat(0xFFFFFF, 0.5));
    for (Point p : {Point{-30, 2}, Point{0, -8}, Point{30, 0}, Point{-8, 6}, Point{18, 6}}) {
        pen.circle(x + p.x * s, y + p.y * s, 20 * s, Style::flat(0xFFFFFF, 0.88));
    }
}

void drawMenuBackdrop(Pen& pen) {
    // The sky's gradient can end at 360, since the hills painted later cover the stage below that
    // height.
    pen.rect(0, 0, W, H, Style::vertical(0, 360, {{0, 0x6FA8DC, 1}, {0.7, 0xB9DCF0, 1}, {1, 0xE4F1F2, 1}}));
    pen.glow(620, 110, 140, 0xFFF4C8, 0.8);
    pen.circle(620, 110, 34, Style::flat(0xFFF8DC, 0.95));
    cloud(pen, 150, 90, 1.1);
    cloud(pen, 430, 60, 0.8);
    cloud(pen, 700, 180, 0.7);
    // Far mountains.
    pen.poly({{0, 300}, {80, 230}, {150, 270}, {250, 190}, {340, 260}, {430, 210}, {520, 270}, {610, 200},
              {700, 250}, {800, 215}, {800, 360}, {0, 360}},
             Style::flat(0x8DA6C2));
    // The caps repeat three peak positions of the mountain outline above, so moving such a peak
    // means changing both lists.
    for (Point p : {Point{250, 190}, Point{610, 200}, Point{430, 210}}) {
        pen.poly({{p.x - 22, p.y + 18}, {p.x, p.y}, {p.x + 22, p.y + 18}, {p.x + 8, p.y + 14}, {p.x - 6, p.y + 20}},
                 Style::flat(0xF2F6FA, 0.9));
    }
    // Rolling hills.
    pen.band({{0, 330}, {120, 280}, {260, 320}, {400, 350}, {520, 310}, {660, 270}, {800, 320}}, H,
             Style::flat(0x86A95C));
    // The castles stand on the far hills and must come after them; the nearer meadow is painted
    // next and covers the hills' lower part.
    castle(pen, 180, 322, 0.95, Palette::PLAYER, false);
    castle(pen, 655, 300, 0.7, Palette::ENEMY, true);
    pen.band({{0, 400}, {200, 360}, {420, 400}, {610, 385}, {800, 420}}, H,
             Style::vertical(360, 600, {{0, 0x93B862, 1}, {1, 0x6E9445, 1}}));
    // A road running down the valley.
    // A road winding down the valley from the blue castle.
    pen.smoothPoly({{214, 330}, {300, 372}, {372, 410}, {450, 470}, {372, 600}, {442, 600}, {525, 470}, {402, 404},
                    {322, 366}, {232, 330}},
                   Style::flat(Palette::EARTH, 0.75));
    for (int i = 0; i < 14; ++i) {
        const double x = 20 + rnd(i * 13 + 1) * 760;
        const double y = 420 + rnd(i * 7 + 3) * 160;
        // Leaves the area around the road free of trees. Noise of 0.5 for both values gives (400,
        // 500), which is skipped, so fewer than 14 trees may appear.
        if (x > 220 && x < 430 && y > 420) continue;
        // Trees lower on the stage look nearer and are drawn larger: scale 0.86 at y = 420, 1.1 at
        // y = 500.
        tree(pen, x, y, 0.8 + 0.6 * (y - 400) / 200, i % 3 ? 0x4F7A3A : 0x3F6B33);
    }
    for (int i = 0; i < 60; ++i) {
        const double x = rnd(i * 5 + 9) * W, y = 430 + rnd(i * 11 + 2) * 170;
        pen.circle(x, y, 1.6, Style::flat(i % 2 ? 0xFFF4A0 : 0xFFFFFF, 0.8));
    }
    // Darkens the edges last, over everything. The fade starts 312 from the centre, and a corner,
    // 500 away, gets about 32 percent black.
    pen.rect(0, 0, W, H, Style::radial(400, 300, 520, {{0.6, 0x000000, 0}, {1, 0x000000, 0.35}}));
}

// --- the battlefield: calm, muted ground -----------------------------------------------------

void tuft(Pen& pen, double x, double y, uint32_t color) {
    pen.polyline({{x - 4, y}, {x - 5, y - 6}}, 1.3, color, 0.7);
    pen.polyline({{x, y}, {x, y - 8}}, 1.3, color, 0.7);
    pen.polyline({{x + 4, y}, {x + 6, y - 6}}, 1.3, color, 0.7);
}

void drawBattlefield(Pen& pen) {
    pen.rect(0, 0, W, H, Style::vertical(0, H, {{0, 0x97AA72, 1}, {1, 0x879C62, 1}}));
    // Broad soft patches of lighter and darker grass, and bare earth.
    for (int i = 0; i < 26; ++i) {
        // Within one turn of the loop the four seeds differ, for otherwise a patch's size would be
        // tied to its position.
        const double x = rnd(i * 3 + 1) * W, y = rnd(i * 5 + 2) * H;
        const double rx = 50 + rnd(i * 7 + 3) * 90, ry = rx * (0.45 + 0.3 * rnd(i + 40));
        const uint32_t c = i % 3 == 0 ? Palette::GRASS_DARK : (i % 3 == 1 ? Palette::GRASS_LIGHT : Palette::EARTH);
        // This is the opacity of one layer. At 0.06 the middle of a patch, under all three layers,
        // reaches 1 - 0.94 * 0.94 * 0.94, about 17 percent, while the rim stays at 6.
        const double a = i % 3 == 2 ? 0.06 : (i % 3 == 0 ? 0.06 : 0.08);
        // Three nested layers give the patch a soft edge.
        for (double k : {1.0, 0.8, 0.6}) pen.ellipse(x, y, rx * k, ry * k, Style::flat(c, a));
    }
    for (int i = 0; i < 120; ++i) {
        const double x = rnd(i * 13 + 7) * W, y = rnd(i * 17 + 5) * H;
        tuft(pen, x, y, i % 2 ? 0x6C8050 : 0x5E7346);
    }
    for (int i = 0; i < 40; ++i) {
        const double x = rnd(i * 19 + 11) * W, y = rnd(i * 23 + 13) * H;
        const double r = 2 + rnd(i * 29) * 3;
        pen.ellipse(x, y + 1, r + 1, r * 0.6, Style::flat(0x000000, 0.12));
        pen.ellipse(x, y, r, r * 0.7, Style::outlined(0xB8B09E, 0x8A826F, 1));
    }
    for (int i = 0; i < 50; ++i) {
        const double x = rnd(i * 31 + 3) * W, y = rnd(i * 37 + 1) * H;
        pen.circle(x, y, 1.5, Style::flat(i % 3 ? 0xF5EFB0 : 0xF0D8E8, 0.7));
    }
    pen.rect(0, 0, W, H, Style::radial(400, 300, 560, {{0.55, 0x1E2A12, 0}, {1, 0x1E2A12, 0.3}}));
}

// --- the order overlay: the whole field takes clicks ---------------------------------------

ClipPtr makeLineBackground() {
    auto mc = std::make_shared<MovieClip>();
    mc->addFrame([](platform::Graphics& g) {
        // Opacity 0 hides the fill but still gives the clip a surface of stage size; without it
        // there would be nothing to click.
        g.beginFill(0x000000, 0);
        g.drawRect(0, 0, W, H);
        g.endFill();
    });
    return mc;
}

// --- the curtain: two drapes part over the field ----------------------------------------------
// Drawn as pieces that the curtain poses on every frame of its opening: a drape's body, drawn
// as wide as half the stage and squeezed as it opens; the row of beads on its hem, which keeps
// its spacing; the gold trim of its inner edge; and the crest that fades at the centre.

constexpr double DRAPE_W = W / 2;

ClipPtr makeDrapeBody() {
    return Widgets::clip([](Pen& pen) {
        pen.rect(0, 0, DRAPE_W, H, Style::flat(0x1C2C5C));
        const int folds = 8;
        const double fw = DRAPE_W / folds;
        for (int i = 0; i < folds; ++i) {
            const double fx = i * fw;
            Style fold;
            // The fold is shaded from left to right, so both gradient ends share y = 0 and only x
            // differs; the brightest line lies 22.5 into each fold of 50.
            fold.kind = Style::Kind::Linear;
            fold.x0 = fx;
            fold.y0 = 0;
            fold.x1 = fx + fw;
            fold.y1 = 0;
            fold.stops = {{0, 0x1A2A58, 1}, {0.45, 0x3659A8, 1}, {1, 0x15224A, 1}};
            // Drawn half a unit wider than the fold, so no seam of the base colour shows between
            // neighbours.
            pen.rect(fx, 0, fw + 0.5, H, fold);
        }
        // The gold hem.
        pen.rect(0, H - 26, DRAPE_W, 26, Style::flat(Palette::GOLD_DARK));
        pen.rect(0, H - 26, DRAPE_W, 6, Style::flat(Palette::GOLD_LIGHT, 0.8));
    });
}

ClipPtr makeDrapeBeads() {
    return Widgets::clip([](Pen& pen) {
        // Beads run from x = 10 to 384 in steps of 22, 18 in all; the next, at 406, would lie past
        // the drape's edge.
        for (double x = 10; x < DRAPE_W; x += 22) pen.circle(x, H - 8, 4, Style::flat(Palette::GOLD_LIGHT, 0.9));
    });
}

ClipPtr makeDrapeTrim() {
    return Widgets::clip([](Pen& pen) {
        pen.rect(0, 0, 8, H, Style::flat(Palette::GOLD));
        pen.rect(2, 0, 2, H, Style::flat(Palette::GOLD_LIGHT));
    });
}

ClipPtr makeCurtainCrest() {
    return Widgets::clip([](Pen& pen) {
        pen.glow(0, 0, 120, Palette::GOLD_LIGHT, 0.35);
        Widgets::crest(pen, 110);
    });
}

} // namespace

// Each name is paired with a function that makes the clip. A name changed here has to be changed
// wherever the symbol is looked up.
void SceneryArt::registerInto(platform::ClassSpace& space) {
    Symbols::add(space, "velmora.modules.bg.res.BG", [] { return Widgets::clip(drawMenuBackdrop); });
    Symbols::add(space, "velmora.modules.bg.res.GameBG", [] { return Widgets::clip(drawBattlefield); });
    Symbols::add(space, "velmora.modules.ui.curtain.res.CurtainDrape", makeDrapeBody);
    Symbols::add(space, "velmora.modules.ui.curtain.res.CurtainBeads", makeDrapeBeads);
    Symbols::add(space, "velmora.modules.ui.curtain.res.CurtainTrim", makeDrapeTrim);
    Symbols::add(space, "velmora.modules.ui.curtain.res.CurtainCrest", makeCurtainCrest);
    Symbols::add(space, "velmora.core.line.res.LineBG", makeLineBackground);
}

} // namespace velmora::res
