/*
 * Draws the bases, camps, gates and cannons from plain shapes and registers them as clips. Small
 * pieces such as wall, merlons, coneRoof and door are layered into one picture per type, and the
 * public base, camp, gate and cannon pick the picture. registerInto wraps those calls in clips
 * under numbered names; doorAnimation redraws a base frame by frame with a changing door. Drawing
 * order is the only depth, so whatever stands in front must be drawn later. Pictures are centred
 * on x = 0, y grows downwards, and bases, camps and cannons have their foot around y = 14.
 */
#include "res/art/BuildingArt.hpp"

#include <cmath>
#include <string>

#include "res/art/FxShapes.hpp"
#include "res/art/Palette.hpp"
#include "res/art/Pen.hpp"
#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using platform::MovieClip;
using platform::Point;

namespace {

constexpr uint32_t SLATE_ROOF = 0x5C6478;
// Shared by the doorways and the tent's opening, so that both look equally deep.
constexpr uint32_t DARK_INSIDE = 0x2A1E16;

// A stone block with its highlight along the top, its shade along the bottom and a few joints.
void wall(Pen& pen, double x, double y, double w, double h, uint32_t stone = Palette::STONE, bool joints = true) {
    // The highlight and shade have a top thickness but shrink with low walls, so they can't fill a
    // thin block. At h = 34 they are 4 and 6 high; at h = 10 they would be 2 and 2.5.
    pen.rect(x, y, w, h, Style::outlined(stone, 2));
    pen.rect(x + 1.5, y + 1.5, w - 3, std::min(4.0, h * 0.2), Style::flat(Palette::lighter(stone, 0.4), 0.8));
    pen.rect(x + 1.5, y + h - std::min(6.0, h * 0.25) - 1, w - 3, std::min(6.0, h * 0.25), Style::flat(0x000000, 0.12));
    if (!joints) return;
    const uint32_t joint = Palette::darker(stone, 0.22);
    // Rows stop 6 short of the bottom to stay off the shade: a wall 34 high gets rows at 10 and
    // 20.
    for (double row = y + 10; row < y + h - 6; row += 10) {
        // Shifts each row sideways so the joints don't line up. The rows at 10, 20 and 30 give 9,
        // 4 and 13; the remainder keeps the shift below the spacing of 16.
        const double offset = std::fmod((row - y) * 0.9, 14.0);
        for (double jx = x + 6 + offset; jx < x + w - 4; jx += 16) pen.line(jx, row, jx + 7, row, 1, joint, 0.7);
    }
}

// A row of merlons along the top of a wall.
void merlons(Pen& pen, double x, double y, double w, int count, uint32_t stone = Palette::STONE) {
    // count merlons have count - 1 gaps of the same width between them, so the row starts and ends
    // with a merlon flush with the wall. For w = 76 and count = 5 the width is 76 / 9 = 8.4. count
    // must be at least 1.
    const double mw = w / (count * 2 - 1);
    for (int i = 0; i < count; ++i) {
        // Rises 7 above the wall but is 8 high, so it overlaps the wall by 1 and leaves no seam.
        pen.rect(x + i * 2 * mw, y - 7, mw, 8, Style::outlined(stone, 1.8));
        pen.rect(x + i * 2 * mw + 1, y - 6, mw - 2, 2, Style::flat(Palette::lighter(stone, 0.4), 0.8));
    }
}

// base and tip are both y positions, not heights, and tip must be the smaller one: base0 passes
// -40 and -60 for a roof 20 high. The pale triangle lies left of the middle as the lit side, and
// the eave goes on last to cover the lower edge.
void coneRoof(Pen& pen, double cx, double base, double halfW, double tip, uint32_t color = SLATE_ROOF) {
    pen.poly({{cx - halfW, base}, {cx, tip}, {cx + halfW, base}}, Style::outlined(color, 2));
    pen.poly({{cx - halfW * 0.55, base - 2}, {cx - 1, tip + 6}, {cx - halfW * 0.15, base - 2}},
             Style::flat(Palette::lighter(color, 0.3), 0.6));
    pen.rect(cx - halfW - 1, base - 1, halfW * 2 + 2, 4, Style::outlined(Palette::darker(color, 0.2), 1.2));
}

// Placed by its centre. The corner radius is half the width, which rounds the top fully; the warm
// strip near the sill suggests light inside.
void window(Pen& pen, double cx, double cy, double w = 6, double h = 9) {
    pen.roundRect(cx - w / 2, cy - h / 2, w, h, w / 2, Style::outlined(0x2A2E38, 0x181A20, 1.2));
    pen.rect(cx - w / 2 + 1, cy + h / 2 - 3, w - 2, 2, Style::flat(0xFFD57A, 0.5));
}

// An arched doorway with two wooden leaves that swing inwards as `open` rises.
void door(Pen& pen, double cx, double bottom, double halfW, double h, double open) {
    // bottom is the sill, so the height is taken upwards from it. open is expected to run from 0
    // (shut) to 1 (wide open).
    const double top = bottom - h;
    pen.roundRect(cx - halfW - 3, top - 3, halfW * 2 + 6, h + 3, halfW + 3, Style::outlined(Palette::STONE_DARK, 1.8));
    // The dark inside is painted at full width and the leaves go over it, so narrowing the leaves
    // is all it takes to open the door.
    pen.roundRect(cx - halfW, top, halfW * 2, h, halfW, Style::flat(DARK_INSIDE));
    if (open > 0) pen.glow(cx, bottom - 4, halfW * 1.3, 0xFFB347, 0.55 * open);
    // Shut, each leaf is halfW wide and the two meet in the middle. Wide open, a fifth remains at
    // either side: with halfW = 10 that is 2.
    const double leaf = halfW * (1 - 0.8 * open);
    const Style wood = Style::outlined(Palette::WOOD, Palette::WOOD_DARK, 1.4);
    // Each leaf keeps the arch's curve on its outer edge; it narrows towards the hinge.
    pen.roundRect(cx - halfW, top, leaf, h, std::min(leaf, halfW), wood);
    pen.roundRect(cx + halfW - leaf, top, leaf, h, std::min(leaf, halfW), wood);
    // Planks and iron bands are left out once a leaf is too thin to show them. With halfW = 10
    // this happens from open = 0.875 on.
    if (leaf > 3) {
        pen.line(cx - halfW + leaf * 0.5, top + 4, cx - halfW + leaf * 0.5, bottom - 1, 1, Palette::WOOD_DARK, 0.7);
        pen.line(cx + halfW - leaf * 0.5, top + 4, cx + halfW - leaf * 0.5, bottom - 1, 1, Palette::WOOD_DARK, 0.7);
        pen.rect(cx - halfW, bottom - h * 0.45, leaf, 2, Style::flat(Palette::IRON));
        pen.rect(cx + halfW - leaf, bottom - h * 0.45, leaf, 2, Style::flat(Palette::IRON));
    }
}

// x is the left edge, while top, bottom and roofTip are y positions. The roof's half width is w /
// 2 + 5, so it juts out 5 on both sides.
void tower(Pen& pen, double x, double top, double w, double bottom, double roofTip) {
    wall(pen, x, top, w, bottom - top, Palette::mix(Palette::STONE, Palette::STONE_DARK, 0.35));
    coneRoof(pen, x + w / 2, top, w / 2 + 5, roofTip);
    window(pen, x + w / 2, top + 16, 5, 9);
}

// --- bases ------------------------------------------------------------------------------------

void base0(Pen& pen, double open) {
    // The wall ends at -20 + 34 = 14, the same y as the door's sill, so the two stand on one
    // ground line. The keep is painted over the front wall, and the door goes last.
    pen.shadow(0, 14, 46, 9);
    wall(pen, -38, -20, 76, 34);
    merlons(pen, -38, -20, 76, 5);
    wall(pen, -18, -40, 36, 36, Palette::lighter(Palette::STONE, 0.1));
    coneRoof(pen, 0, -40, 23, -60);
    window(pen, 0, -29);
    door(pen, 0, 14, 10, 22, open);
}

// The towers are placed by their left edges: -64 and 38 with a width of 26 put the centres at -51
// and 51, an even spread around the door.
void base1(Pen& pen, double open) {
    pen.shadow(0, 14, 66, 11);
    wall(pen, -48, -28, 96, 42);
    merlons(pen, -48, -28, 96, 7);
    tower(pen, -64, -62, 26, 14, -90);
    tower(pen, 38, -62, 26, 14, -90);
    wall(pen, -22, -50, 44, 50, Palette::lighter(Palette::STONE, 0.1));
    merlons(pen, -22, -50, 44, 3, Palette::lighter(Palette::STONE, 0.1));
    window(pen, -9, -38);
    window(pen, 9, -38);
    door(pen, 0, 14, 12, 26, open);
}

// The tall keep is drawn first and the low block from -36 to 0 goes over its foot, so it seems to
// step forward. The third window, at y -94, sits in the keep's roof, which spans -80 to -114.
void base2(Pen& pen, double open) {
    pen.shadow(0, 15, 84, 13);
    wall(pen, -66, -34, 132, 48);
    merlons(pen, -66, -34, 132, 9);
    tower(pen, -84, -70, 28, 14, -98);
    tower(pen, 56, -70, 28, 14, -98);
    wall(pen, -32, -80, 64, 80, Palette::lighter(Palette::STONE, 0.12));
    coneRoof(pen, 0, -80, 38, -114);
    wall(pen, -40, -36, 80, 36, Palette::lighter(Palette::STONE, 0.05), false);
    merlons(pen, -40, -36, 80, 5);
    window(pen, -14, -60, 7, 11);
    window(pen, 14, -60, 7, 11);
    window(pen, 0, -94, 6, 9);
    // Banners hanging from the keep in the neutral colours of the stone.
    for (double bx : {-26.0, 26.0}) {
        // The middle point of the lower edge is 4 higher than its corners, which cuts the
        // swallowtail notch.
        pen.poly({{bx - 5, -30}, {bx + 5, -30}, {bx + 5, -12}, {bx, -16}, {bx - 5, -12}},
                 Style::outlined(Palette::GOLD_DARK, 1.2));
    }
    door(pen, 0, 14, 15, 30, open);
}

// --- camps ------------------------------------------------------------------------------------

void weaponRack(Pen& pen, double x, double bottom) {
    // x is the left post and the other stands 20 to the right. The three spears at x + 4, x + 10
    // and x + 16 fit between them, and bottom is the ground line.
    const Style wood = Style::outlined(Palette::WOOD, Palette::WOOD_DARK, 1.4);
    pen.capsule(x, bottom, x, bottom - 30, 3, wood);
    pen.capsule(x + 20, bottom, x + 20, bottom - 30, 3, wood);
    pen.capsule(x - 2, bottom - 22, x + 22, bottom - 22, 3, wood);
    for (int i = 0; i < 3; ++i) {
        const double sx = x + 4 + i * 6;
        pen.line(sx, bottom - 2, sx + 1, bottom - 36, 1.6, Palette::WOOD_DARK);
        pen.poly({{sx - 1.5, bottom - 35}, {sx + 1, bottom - 43}, {sx + 3.5, bottom - 35}}, Style::outlined(Palette::STEEL, 1));
    }
}

// The rack comes before the tent because they meet at the right: the tent's corner at x = 24
// covers the foot of the rack's first post at 22.
void camp0(Pen& pen) {
    pen.shadow(0, 14, 50, 9);
    weaponRack(pen, 22, 12);
    // A striped tent.
    const Style canvas = Style::outlined(0xE9DDB8, 0x7A6640, 2);
    pen.poly({{-40, 12}, {-8, -46}, {24, 12}}, canvas);
    // Each stripe is a thin triangle from the tent's peak to a strip 8 wide on the ground, so the
    // stripes fan out with the slope of the cloth.
    for (double a : {-32.0, -12.0, 8.0}) pen.poly({{-8, -46}, {a, 12}, {a + 8, 12}}, Style::flat(0xB9794A, 0.85));
    // The stripes have painted over the outline at the peak and along the ground, so the edge is
    // stroked again without a fill.
    pen.poly({{-40, 12}, {-8, -46}, {24, 12}}, Style::stroke(0x7A6640, 2));
    pen.poly({{-16, 12}, {-8, -10}, {0, 12}}, Style::outlined(DARK_INSIDE, 1.5));
    pen.line(-8, -46, -8, -56, 2, Palette::WOOD_DARK);
    pen.poly({{-8, -56}, {2, -53}, {-8, -50}}, Style::outlined(Palette::GOLD, 1));
    // A training dummy.
    pen.capsule(-30, 12, -30, -6, 3, Style::outlined(Palette::WOOD, Palette::WOOD_DARK, 1.2));
}

void camp1(Pen& pen) {
    pen.shadow(0, 14, 56, 10);
    wall(pen, -44, -26, 88, 40, 0xB58A58, false);
    for (double x = -40; x < 44; x += 8) pen.line(x, -24, x, 12, 1, 0x7D5A35, 0.8);
    pen.poly({{-52, -24}, {0, -56}, {52, -24}}, Style::outlined(0x8A5A34, 2));
    pen.poly({{-40, -27}, {0, -51}, {-10, -27}}, Style::flat(0xFFFFFF, 0.15));
    pen.rect(-53, -27, 106, 5, Style::outlined(0x6A4524, 1.2));
    door(pen, -14, 14, 9, 22, 0);
    // A sign with sword and shield.
    pen.roundRect(6, -20, 30, 22, 4, Style::outlined(Palette::PARCHMENT, Palette::WOOD_DARK, 1.5));
    // The same line twice, wide and dark below, narrow and bright above, gives the blade a dark
    // edge. The shield follows so that it lies across the blade.
    pen.line(12, -4, 30, -16, 2.4, Palette::STEEL_DARK);
    pen.line(12, -4, 30, -16, 1.2, Palette::STEEL);
    pen.circle(21, -9, 5.5, Style::outlined(Palette::GOLD, 1.2));
    weaponRack(pen, 48, 12);
}

// --- gates ------------------------------------------------------------------------------------

void portal(Pen& pen, double cx, double cy, double rx, double ry, uint32_t color) {
    // A halo that fades to nothing 6 beyond the portal's side. It has to come first, or it would
    // tint the dark disc.
    pen.ellipse(cx, cy, rx + 6, ry + 3, Style::radial(cx, cy, rx + 6, {{0, color, 0.6}, {1, color, 0}}));
    pen.ellipse(cx, cy, rx, ry, Style::outlined(0x201A3A, color, 2));
    for (int i = 0; i < 3; ++i) {
        // Rings shrink to 0.8, 0.58 and 0.36 of the disc while getting lighter and sliding right
        // by 1.5 each, which makes the disc look like a tunnel. For rx = 22 they are 17.6, 12.8
        // and 7.9 wide from the centre.
        const double k = 0.8 - i * 0.22;
        pen.ellipse(cx + i * 1.5, cy, rx * k, ry * k, Style::stroke(Palette::lighter(color, 0.3 + i * 0.2), 1.6, 0.9));
    }
    pen.circle(cx + 2, cy, 2.5, Style::flat(0xFFFFFF, 0.9));
}

// Works from the ground up: slab, inlay, dots, portal, then the two standing stones, which mirror
// each other at x = -30 and 30.
void gate0(Pen& pen) {
    pen.shadow(0, 8, 42, 12);
    pen.ellipse(0, 4, 38, 14, Style::outlined(Palette::STONE, 2));
    pen.ellipse(0, 2, 30, 10, Style::flat(Palette::lighter(Palette::STONE, 0.25)));
    for (const Point& p : FxShapes::around(0, 4, 1, 8, 22)) {
        // The points lie on a circle of radius 1 around (0, 4). Taking the 4 off before scaling
        // flattens the circle about its own centre; scaling p.y directly would push the dots down
        // off the slab.
        pen.circle(p.x * 34, 4 + (p.y - 4) * 12, 1.8, Style::flat(Palette::FROST));
    }
    portal(pen, 0, 2, 22, 7, Palette::ARCANE);
    for (double sx : {-30.0, 30.0}) {
        pen.poly({{sx - 5, 8}, {sx - 4, -16}, {sx, -21}, {sx + 4, -16}, {sx + 5, 8}}, Style::outlined(Palette::STONE_DARK, 1.8));
        pen.line(sx, -12, sx, 2, 1.5, Palette::FROST, 0.9);
        pen.circle(sx, -15, 1.8, Style::flat(Palette::FROST));
    }
}

// The platform is one six-sided outline drawn twice: a larger, darker one at y 4 and a smaller,
// paler one at y 1, so the rim between them reads as a bevel.
void gate1(Pen& pen) {
    pen.shadow(0, 9, 46, 12);
    std::vector<Point> hex;
    for (const Point& p : FxShapes::around(0, 0, 1, 6, 0)) hex.push_back({p.x * 40, 4 + p.y * 15});
    pen.poly(hex, Style::outlined(0x8D8A99, 2));
    std::vector<Point> top;
    for (const Point& p : FxShapes::around(0, 0, 1, 6, 0)) top.push_back({p.x * 32, 1 + p.y * 11});
    pen.poly(top, Style::flat(0xA9A6B6));
    portal(pen, 0, 1, 24, 8, Palette::FROST);
    for (double cx : {-28.0, 0.0, 28.0}) {
        // The middle crystal stands 8 higher than its neighbours. Comparing with 0 is exact here
        // because cx comes straight from the list above.
        const double cy = cx == 0 ? -6 : 2;
        pen.poly({{cx - 4, cy}, {cx, cy - 18}, {cx + 4, cy}, {cx, cy + 4}},
                 Style::outlined(Palette::ARCANE, 0x4B2A80, 1.4));
        pen.line(cx - 1, cy - 12, cx - 1, cy - 1, 1.2, 0xE6D6FF, 0.9);
    }
}

// --- cannons ----------------------------------------------------------------------------------

void roundTower(Pen& pen, double halfW, double top, double bottom, uint32_t stone = Palette::STONE) {
    pen.shadow(0, bottom, halfW + 10, 8);
    // The wall ends at bottom - 2, the centre line of this ellipse, and covers its upper half.
    // What is left below gives the flat wall a curved foot, so the ellipse must come first.
    pen.ellipse(0, bottom - 2, halfW, 6, Style::outlined(Palette::darker(stone, 0.1), 2));
    wall(pen, -halfW, top, halfW * 2, bottom - top - 2, stone);
    // A pale band on the left and a dark one on the right shade the flat wall as if it were round.
    pen.rect(-halfW + 1, top + 2, halfW * 0.5, bottom - top - 6, Style::flat(0xFFFFFF, 0.1));
    pen.rect(halfW * 0.45, top + 2, halfW * 0.5, bottom - top - 6, Style::flat(0x000000, 0.08));
}

void cannon0(Pen& pen) {
    roundTower(pen, 21, -44, 14);
    merlons(pen, -21, -44, 42, 3);
    window(pen, 0, -24);
    // The gun on its carriage, muzzle at the right.
    pen.rect(-12, -53, 18, 8, Style::outlined(Palette::WOOD, Palette::WOOD_DARK, 1.4));
    pen.capsule(-10, -56, 12, -55, 10, Style::outlined(0x6A6F78, 0x2A2E35, 1.6));
    pen.ellipse(13, -55, 2.5, 5, Style::outlined(0x2A2E35, 0x15171B, 1));
    pen.capsule(-8, -59, 8, -58.5, 2.5, Style::flat(0xFFFFFF, 0.35));
    pen.shadedCircle(-7, -48, 4.5, Palette::WOOD_DARK, 1.2);
}

// Drawn as one jagged outline instead of with roundTower, which can only give a level top. The
// highlight and shade are therefore laid on by hand.
void cannon1(Pen& pen) {
    // A tower stump whose gun is long gone: cracked, overgrown, harmless.
    pen.shadow(0, 14, 34, 8);
    pen.poly({{-26, 12}, {-26, -22}, {-18, -30}, {-10, -24}, {-2, -34}, {8, -26}, {16, -30}, {26, -20}, {26, 12}},
             Style::outlined(Palette::STONE, 2));
    pen.rect(-24, -18, 48, 4, Style::flat(Palette::lighter(Palette::STONE, 0.35), 0.7));
    pen.rect(-24, 4, 48, 7, Style::flat(0x000000, 0.12));
    pen.polyline({{-12, -24}, {-8, -14}, {-12, -6}, {-6, 4}}, 1.5, Palette::STONE_DARK);
    pen.polyline({{14, -26}, {10, -18}, {16, -10}}, 1.5, Palette::STONE_DARK);
    for (const Point& p : {Point{-22, -4}, Point{-18, 2}, Point{20, -12}, Point{23, -4}, Point{-2, -30}}) {
        pen.ellipse(p.x, p.y, 4, 2.5, Style::outlined(0x6F9A4A, 1));
    }
    FxShapes::rock(pen, 32, 10, 5, 10, Palette::STONE_DARK);
    FxShapes::rock(pen, -32, 11, 4, 40, Palette::STONE);
}

void cannon2(Pen& pen) {
    roundTower(pen, 15, -36, 14, Palette::mix(Palette::STONE, 0x8C93A8, 0.5));
    window(pen, 0, -18, 5, 8);
    // A copper rod, its coils and the charged orb (the bolt leaves from the orb).
    pen.poly({{-10, -36}, {10, -36}, {6, -42}, {-6, -42}}, Style::outlined(0xB87333, 1.5));
    pen.capsule(2, -42, 8, -50, 3.5, Style::outlined(0xC98A4B, 0x6A3E1A, 1.2));
    // The coils climb along the rod: each is 1.8 further right and 2.6 higher, close to the rod's
    // own slope from (2, -42) to (8, -50).
    for (int i = 0; i < 3; ++i) pen.ellipse(3 + i * 1.8, -43 - i * 2.6, 5, 1.8, Style::stroke(0xE0A060, 1.4));
    // Under the orb, so that only the light around it shows. Glow and orb share the centre (10,
    // -55) and have to move together.
    pen.glow(10, -55, 16, Palette::SPARK, 0.7);
    pen.circle(10, -55, 6.5, Style::outlined(0xE8F8FF, 0x3A8FC0, 1.6));
    pen.circle(8, -57, 2.2, Style::flat(0xFFFFFF));
    FxShapes::bolt(pen, {10, -61}, {14, -68}, 1, 5, 1.2, Palette::SPARK);
}

// The tower and its merlons get the same mixed stone colour; change it in both calls or the
// battlements will look stuck on.
void cannon3(Pen& pen) {
    roundTower(pen, 22, -62, 14, Palette::mix(Palette::STONE, 0x8FA07A, 0.3));
    merlons(pen, -22, -62, 44, 3, Palette::mix(Palette::STONE, 0x8FA07A, 0.3));
    window(pen, -6, -40);
    // The cauldron of acid on top.
    pen.ellipse(0, -76, 22, 14, Style::outlined(0x3A3F45, 0x16181B, 2));
    pen.ellipse(0, -84, 20, 5, Style::outlined(Palette::ACID, Palette::ACID_DARK, 1.4));
    pen.circle(-6, -86, 3, Style::outlined(Palette::lighter(Palette::ACID, 0.4), Palette::ACID_DARK, 1));
    pen.circle(6, -88, 2, Style::outlined(Palette::lighter(Palette::ACID, 0.4), Palette::ACID_DARK, 1));
    pen.capsule(-12, -74, 10, -70, 2, Style::flat(0xFFFFFF, 0.2));
    // A pipe down the side, dripping at the front right.
    pen.polyline({{18, -70}, {28, -66}, {28, -16}, {22, -10}}, 6, 0x16181B);
    // The grey pipe, 3.6 wide, runs over a dark one 6 wide, which leaves an outline of 1.2 on both
    // sides. The two paths must stay the same.
    pen.polyline({{18, -70}, {28, -66}, {28, -16}, {22, -10}}, 3.6, 0x6A7078);
    FxShapes::droplet(pen, 20, -4, 2.5, 90, Palette::ACID);
    pen.ellipse(20, 12, 7, 2.5, Style::flat(Palette::ACID, 0.7));
}

// The door's swing, eased, over the frames of one animation.
std::shared_ptr<MovieClip> doorAnimation(int type, bool opening) {
    constexpr int n = BuildingArt::DOOR_FRAMES;
    return Widgets::frames(n, [type, opening](Pen& pen, int f) {
        // Counting from f + 1 makes the last frame reach exactly 1, so closing ends on the picture
        // of the idle clip with open = 0.
        double t = double(f + 1) / n;
        // Eases out: fast at first, slow at the end. Halfway through, t = 0.5 becomes 0.75, so an
        // opening door is three quarters open and a closing one a quarter.
        t = 1 - (1 - t) * (1 - t);
        BuildingArt::base(pen, type, opening ? t : 1 - t);
    });
}

} // namespace

// A type other than 0 or 1 falls through to the largest base, so an unknown number still draws
// something.
void BuildingArt::base(Pen& pen, int type, double open) {
    switch (type) {
    case 0: base0(pen, open); break;
    case 1: base1(pen, open); break;
    default: base2(pen, open); break;
    }
}

void BuildingArt::camp(Pen& pen, int type) { type == 0 ? camp0(pen) : camp1(pen); }

void BuildingArt::gate(Pen& pen, int type) { type == 0 ? gate0(pen) : gate1(pen); }

// As with the bases, the last case also takes unknown types, here drawing the acid tower.
void BuildingArt::cannon(Pen& pen, int type) {
    switch (type) {
    case 0: cannon0(pen); break;
    case 1: cannon1(pen); break;
    case 2: cannon2(pen); break;
    default: cannon3(pen); break;
    }
}

// The counts drive the names, not the pictures: raising BASE_TYPES to 4 would register Base3 with
// the drawing of base2 until base() gets its own case for it.
void BuildingArt::registerInto(platform::ClassSpace& space) {
    for (int t = 0; t < BASE_TYPES; ++t) {
        const std::string name = "velmora.modules.base.view.Base" + std::to_string(t);
        // t is captured by value in both lambdas, because they can be run after the loop has
        // ended, when a reference to t would dangle.
        auto idle = [t] { return Widgets::clip([t](Pen& pen) { base(pen, t, 0); }); };
        Symbols::add(space, name, idle);
        // The suffix is the door's state: _0 is shut, the same clip as the plain name, _1 opens
        // and _2 closes.
        Symbols::add(space, name + "_0", idle);
        Symbols::add(space, name + "_1", [t] { return doorAnimation(t, true); });
        Symbols::add(space, name + "_2", [t] { return doorAnimation(t, false); });
    }
    for (int t = 0; t < CAMP_TYPES; ++t) {
        Symbols::add(space, "velmora.modules.camp.view.Camp" + std::to_string(t),
                     [t] { return Widgets::clip([t](Pen& pen) { camp(pen, t); }); });
    }
    for (int t = 0; t < GATE_TYPES; ++t) {
        Symbols::add(space, "velmora.modules.gate.view.Gate" + std::to_string(t),
                     [t] { return Widgets::clip([t](Pen& pen) { gate(pen, t); }); });
    }
    for (int t = 0; t < CANNON_TYPES; ++t) {
        Symbols::add(space, "velmora.modules.cannon.view.Cannon" + std::to_string(t),
                     [t] { return Widgets::clip([t](Pen& pen) { cannon(pen, t); }); });
    }
}

} // namespace velmora::res
