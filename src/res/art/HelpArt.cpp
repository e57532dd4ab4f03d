/*
 * Composes small battlefield scenes with a vector pen and registers each as a numbered symbol. A
 * registered factory passes its number to drawImage, which paints the grass, one scene and last a
 * thin frame. Scenes place building, soldier, effect and spell art through helpers that save and
 * restore the pen, so one item's transform does not leak into the next. Later calls paint over
 * earlier ones, so the order of statements is the depth order.
 */
#include "res/art/HelpArt.hpp"

#include <cmath>
#include <string>

#include "res/art/BuildingArt.hpp"
#include "res/art/EffectArt.hpp"
#include "res/art/FxShapes.hpp"
#include "res/art/SoldierArt.hpp"
#include "res/art/SpellArt.hpp"
#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using platform::Point;

namespace {

// The background, the frame and the clip follow this side length, but the scenes' coordinates are
// literals: changing it alone would not rescale them.
constexpr double SIZE = 150;

// Runs `draw` with the pen moved to (x, y) and scaled.
template <class F>
void at(Pen& pen, double x, double y, double s, F draw) {
    // Moving before scaling keeps x and y in picture units, and only what `draw` paints shrinks:
    // at x = 36 and scale 0.55, a point 10 to the right lands at 41.5.
    pen.save();
    pen.translate(x, y);
    pen.scale(s);
    draw();
    pen.restore();
}

// Mirroring needs separate scales for the two axes, which `at` does not offer: -s across and s
// down turns the figure round without upending it.
void soldier(Pen& pen, double x, double y, double s, int type, int state, int frame, bool faceLeft = false) {
    pen.save();
    pen.translate(x, y);
    pen.scale(faceLeft ? -s : s, s);
    SoldierArt::draw(pen, type, SoldierArt::pose(state, frame));
    pen.restore();
}

// (x, y) is the foot of the pole. The sides differ in outline as well as colour: a notched banner
// with a star for the player, a single-pointed pennant for the enemy.
void flag(Pen& pen, double x, double y, double s, bool player) {
    at(pen, x, y, s, [&] {
        pen.capsule(0, 0, 0, -30, 3, Style::outlined(player ? Palette::WOOD : Palette::IRON, 1.2));
        if (player) {
            pen.poly({{1, -30}, {24, -30}, {18, -23}, {24, -16}, {1, -16}}, Style::outlined(Palette::PLAYER, Palette::PLAYER_DARK, 1.4));
            pen.star(9, -23, 4, 1.8, 5, 0, Style::flat(0xFFFFFF));
        } else {
            pen.poly({{1, -30}, {28, -23}, {1, -15}}, Style::outlined(Palette::ENEMY, Palette::ENEMY_DARK, 1.4));
        }
    });
}

void dottedLine(Pen& pen, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Rings sit every 9 units along the line. From (36, 104) to (116, 70) the length is about
    // 86.9, so ten are drawn, the last at 81. If both points coincide the loop does not run, so
    // there is no division by zero.
    for (double d = 0; d < len; d += 9) {
        const double t = d / len;
        pen.ring(a.x + dx * t, a.y + dy * t, 2, 1.5, 0xFFFF00);
    }
}

void healthBar(Pen& pen, double x, double y, double share) {
    pen.roundRect(x, y, 40, 7, 3.5, Style::outlined(0x1B1F27, 0x07090C, 1.2));
    // Both limits are exclusive: exactly 0.6 is yellow and exactly 0.3 is red.
    const uint32_t c = share > 0.6 ? 0x4FCB4A : (share > 0.3 ? 0xF2C630 : 0xE2452F);
    // `share` must lie between 0 and 1, as nothing clamps it: 0.22 fills 8.36 of the 38 available.
    pen.roundRect(x + 1, y + 1, 38 * share, 5, 2.5, Style::flat(c));
}

void background(Pen& pen) {
    pen.roundRect(0, 0, SIZE, SIZE, 10, Style::vertical(0, SIZE, {{0, 0xA9BD83, 1}, {1, 0x8AA065, 1}}));
    pen.ellipse(40, 120, 50, 18, Style::flat(Palette::GRASS_LIGHT, 0.35));
    // This patch reaches x = 158; the clip set at registration trims it to the picture.
    pen.ellipse(118, 40, 40, 14, Style::flat(Palette::GRASS_DARK, 0.2));
}

void sending(Pen& pen) {
    at(pen, 36, 104, 0.55, [&] { BuildingArt::base(pen, 0, 0); });
    flag(pen, 16, 110, 0.6, true);
    at(pen, 116, 70, 0.5, [&] { BuildingArt::base(pen, 0, 0); });
    flag(pen, 98, 76, 0.6, false);
    dottedLine(pen, {36, 104}, {116, 70});
    // Each soldier stands 14 right and 6 up from the last, close to the line's slope of 34 in 80.
    // Different frames keep them out of step.
    soldier(pen, 64, 100, 0.95, 0, 1, 1);
    soldier(pen, 78, 94, 0.95, 0, 1, 4);
    soldier(pen, 92, 88, 0.95, 0, 1, 6);
    at(pen, 122, 50, 0.8, [&] {
        // The wider dark ring goes first, so that the coloured one keeps a dark edge on both
        // sides.
        pen.ring(0, 0, 13, 5, 0x141A24, 0.8);
        pen.ring(0, 0, 13, 2.5, Palette::ENEMY_LIGHT);
    });
}

void capturing(Pen& pen) {
    at(pen, 75, 98, 0.7, [&] { BuildingArt::camp(pen, 0); });
    healthBar(pen, 55, 40, 0.22);
    soldier(pen, 42, 124, 1.3, 0, 2, 4);
    soldier(pen, 108, 126, 1.3, 0, 2, 2, true);
    soldier(pen, 76, 134, 1.3, 0, 2, 5);
    flag(pen, 26, 40, 0.55, false);
    flag(pen, 124, 40, 0.55, true);
    // With y pointing down, 200 to 340 degrees passes over the top, from the enemy's flag to the
    // player's. The arc ends near (99, 31), where the triangle forms the arrowhead.
    pen.arc(75, 40, 26, 200, 340, 3, 0xFFFFFF);
    pen.poly({{97, 26}, {104, 36}, {93, 37}}, Style::flat(0xFFFFFF));
}

void breeding(Pen& pen) {
    at(pen, 70, 100, 0.85, [&] { BuildingArt::base(pen, 0, 1); });
    flag(pen, 34, 112, 0.7, true);
    soldier(pen, 74, 120, 1.4, 0, 1, 2);
    soldier(pen, 104, 124, 1.4, 0, 0, 0);
    // A plus sign: one more soldier.
    pen.roundRect(108, 28, 30, 10, 4, Style::outlined(Palette::BTN_GREEN, 1.5));
    pen.roundRect(118, 18, 10, 30, 4, Style::outlined(Palette::BTN_GREEN, 1.5));
    // Covers the outlines where the two bars cross, so that they read as one shape.
    pen.roundRect(109.5, 29.5, 27, 7, 3, Style::flat(Palette::BTN_GREEN));
}

void upgrading(Pen& pen) {
    at(pen, 75, 62, 0.62, [&] { BuildingArt::camp(pen, 1); });
    soldier(pen, 34, 130, 1.5, 0, 0, 1);
    soldier(pen, 116, 132, 1.5, 3, 0, 1);
    at(pen, 75, 116, 1, [&] {
        pen.poly({{-16, -5}, {6, -5}, {6, -11}, {18, 0}, {6, 11}, {6, 5}, {-16, 5}}, Style::outlined(Palette::GOLD, Palette::GOLD_DARK, 1.5));
    });
    at(pen, 116, 110, 0.9, [&] { EffectArt::draw(pen, 4, 3); });
}

void gates(Pen& pen) {
    at(pen, 36, 112, 0.72, [&] { BuildingArt::gate(pen, 0); });
    at(pen, 116, 62, 0.72, [&] { BuildingArt::gate(pen, 0); });
    // The sine lifts a straight climb into an arc: halfway, the dot is at (76, 39) instead of (76,
    // 79). Stopping at 0.95 keeps rounding in the 0.1 steps from changing the count of nine.
    for (double t = 0.1; t < 0.95; t += 0.1) {
        const double x = 36 + 80 * t, y = 104 - 50 * t - 40 * std::sin(t * 3.14159);
        pen.circle(x, y, 1.8, Style::flat(Palette::FROST_LIGHT, 0.9));
    }
    soldier(pen, 76, 60, 1.3, 0, 1, 3);
    at(pen, 116, 58, 0.8, [&] { EffectArt::draw(pen, 5, 4); });
}

void cannons(Pen& pen) {
    at(pen, 40, 108, 0.85, [&] { BuildingArt::cannon(pen, 0); });
    flag(pen, 16, 116, 0.6, true);
    for (int i = 0; i < 3; ++i) pen.circle(58 + i * 14, 58 + i * 10, 1.6, Style::flat(0xFFFFFF, 0.7));
    at(pen, 104, 86, 1.2, [&] {
        pen.rotate(35);
        pen.glow(0, 0, 12, Palette::FIRE, 0.55);
        pen.circle(0, 0, 5, Style::outlined(Palette::FIRE_LIGHT, 0xB8400E, 1.2));
    });
    soldier(pen, 118, 124, 1.5, 1, 1, 2, true);
    at(pen, 116, 104, 1, [&] { EffectArt::draw(pen, 2, 2); });
}

void spells(Pen& pen) {
    at(pen, 75, 104, 1.25, [&] {
        pen.ellipse(0, 0, 34, 15, Style::flat(0x5A1C05, 0.3));
        // Scaling the circle's points by 30 and 13 flattens it into a ring just inside the 34 by
        // 15 scorch mark.
        for (const Point& q : FxShapes::around(0, 0, 1, 7, 10)) {
            FxShapes::flame(pen, q.x * 30, q.y * 13, 9, 18, Palette::FIRE, Palette::FIRE_LIGHT);
        }
    });
    soldier(pen, 64, 110, 1.3, 1, 3, 2);
    soldier(pen, 90, 108, 1.3, 2, 0, 0, true);
    for (int k = 0; k < 4; ++k) {
        const double x = 24 + k * 34, y = 26;
        pen.circle(x, y, 15, Style::outlined(Palette::SLATE_LIGHT, 0x11151E, 1.5));
        at(pen, x, y, 1, [&] { SpellArt::icon(pen, k, 22); });
    }
}

void neutral(Pen& pen) {
    at(pen, 75, 88, 0.75, [&] { BuildingArt::base(pen, 1, 0); });
    at(pen, 75, 36, 1, [&] {
        pen.circle(0, 0, 13, Style::outlined(Palette::NEUTRAL, 2));
        // The hook of a question mark: 400 degrees is 40 after a full turn, so it ends near (3.8,
        // 0.2), where the stem begins.
        pen.arc(0, -3, 5, 190, 400, 3, 0xFFFFFF);
        pen.line(3.5, 0.5, 0, 3.5, 3, 0xFFFFFF);
        pen.circle(0, 8, 1.8, Style::flat(0xFFFFFF));
    });
    soldier(pen, 24, 132, 1.4, 0, 1, 2);
    soldier(pen, 126, 132, 1.4, 1, 1, 5, true);
}

void winning(Pen& pen) {
    for (int i = 0; i < 3; ++i) {
        const double x = 28 + i * 47, y = 130 - (i == 1 ? 10 : 0);
        at(pen, x, y, 0.38, [&] { BuildingArt::base(pen, i == 1 ? 1 : 0, 0); });
        flag(pen, x - 14, y + 4, 0.5, true);
    }
    // A golden crown.
    at(pen, 75, 44, 1, [&] {
        pen.glow(0, 0, 36, Palette::GOLD_LIGHT, 0.6);
        pen.poly({{-24, 14}, {-28, -14}, {-12, 0}, {0, -20}, {12, 0}, {28, -14}, {24, 14}},
                 Style::outlined(Palette::GOLD, Palette::GOLD_DARK, 2));
        pen.rect(-24, 8, 48, 8, Style::outlined(Palette::GOLD_DARK, 1.5));
        for (double x : {-12.0, 0.0, 12.0}) pen.circle(x, 12, 2.5, Style::flat(x == 0 ? Palette::PLAYER : Palette::ENEMY_LIGHT));
        pen.circle(-20, -4, 2, Style::flat(0xFFFFFF, 0.8));
    });
}

void stars(Pen& pen) {
    Widgets::starShape(pen, 40, 68, 22, true);
    Widgets::starShape(pen, 75, 54, 28, true);
    Widgets::starShape(pen, 110, 68, 22, false);
    Widgets::ribbon(pen, 75, 116, 84, Palette::PLAYER);
    pen.save();
    pen.translate(54, 112);
    pen.line(-6, -6, 6, 6, 3, 0xFFFFFF);
    pen.line(-6, 6, 6, -6, 3, 0xFFFFFF);
    pen.restore();
    pen.circle(96, 112, 7, Style::outlined(0xF3E8D0, 0x5A4A30, 1.5));
    pen.circle(93.5, 111, 1.5, Style::flat(0x2A1A10));
    pen.circle(98.5, 111, 1.5, Style::flat(0x2A1A10));
}

void drawImage(Pen& pen, int id) {
    background(pen);
    // A new scene needs its own case as well as a larger COUNT; without one its number falls
    // through to the stars.
    switch (id) {
    case 0: sending(pen); break;
    case 1: capturing(pen); break;
    case 2: breeding(pen); break;
    case 3: upgrading(pen); break;
    case 4: gates(pen); break;
    case 5: cannons(pen); break;
    case 6: spells(pen); break;
    case 7: neutral(pen); break;
    case 8: winning(pen); break;
    default: stars(pen); break;
    }
    // The inset of 1 is half the stroke's width, so the clip does not cut the frame's outer edge.
    pen.roundRect(1, 1, SIZE - 2, SIZE - 2, 9, Style::stroke(0x3B2412, 2, 0.7));
}

} // namespace

void HelpArt::registerInto(platform::ClassSpace& space) {
    for (int id = 0; id < COUNT; ++id) {
        // `id` is captured by value, so each factory keeps its own number after the loop has moved
        // on.
        Symbols::add(space, "velmora.modules.help.res.Image" + std::to_string(id), [id] {
            auto mc = Widgets::clip([id](Pen& pen) { drawImage(pen, id); });
            // Content is clipped to the picture, whatever strays from the drawing.
            mc->setClipRect(platform::Rectangle{0, 0, SIZE, SIZE});
            return mc;
        });
    }
}

} // namespace velmora::res
