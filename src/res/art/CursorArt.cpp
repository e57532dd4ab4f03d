/*
 * Draws four looping pointer shapes and registers a symbol for each, whose factory builds a clip
 * of FRAMES frames. A painter sees only the loop phase t, so a frame depends on nothing drawn
 * before it. Most motion is a sine or a turn that ends where it began, which hides the jump from
 * the last frame to the first.
 */
#include "res/art/CursorArt.hpp"

#include <cmath>
#include <string>

#include "res/art/FxShapes.hpp"
#include "res/art/Palette.hpp"
#include "res/art/Pen.hpp"
#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr uint32_t INK_DARK = 0x141A24;

// A ring drawn twice, dark under light, so it reads over any ground.
void outlinedRing(Pen& pen, double r, double width, uint32_t color) {
    pen.ring(0, 0, r, width + 2.5, INK_DARK, 0.8);
    pen.ring(0, 0, r, width, color);
}

void outlinedLine(Pen& pen, double x1, double y1, double x2, double y2, double width, uint32_t color) {
    pen.line(x1, y1, x2, y2, width + 2.5, INK_DARK, 0.8);
    pen.line(x1, y1, x2, y2, width, color);
}

// Attack: a red sight closing on its target.
void attack(Pen& pen, double t) {
    // The radius swings between 11 and 15 once per loop, and the four ticks below are measured
    // from it, so they move with the ring.
    const double p = std::sin(2 * PI * t);
    const double r = 13 + 2 * p;
    outlinedRing(pen, r, 2.5, Palette::ENEMY_LIGHT);
    for (int i = 0; i < 4; ++i) {
        const double a = PI / 2 * i;
        outlinedLine(pen, (r - 5) * std::cos(a), (r - 5) * std::sin(a), (r + 6) * std::cos(a), (r + 6) * std::sin(a), 2.5,
                     Palette::ENEMY);
    }
    // Crossed swords in the middle.
    for (double s : {-1.0, 1.0}) {
        pen.line(-6 * s, -6, 6 * s, 6, 3.6, INK_DARK, 0.9);
        pen.line(-6 * s, -6, 6 * s, 6, 2, Palette::STEEL);
        pen.line(3.5 * s, 6.5, 7.5 * s, 2.5, 2.6, Palette::GOLD);
    }
}

// Move to: a blue marker with an arrow bouncing down onto it.
void moveTo(Pen& pen, double t) {
    const double bounce = 4 * std::abs(std::sin(PI * t));
    pen.save();
    pen.scale(1, 0.45);
    pen.translate(0, 14);
    // The ring grows from 12 to about 14.6 in the last frame and then snaps back, which reads as a
    // repeated pulse.
    outlinedRing(pen, 12 + 3 * t, 2.5, Palette::PLAYER_LIGHT);
    pen.restore();
    pen.save();
    pen.translate(0, -4 - bounce);
    pen.poly({{-7, -8}, {7, -8}, {7, -2}, {12, -2}, {0, 9}, {-12, -2}, {-7, -2}},
             Style::outlined(Palette::PLAYER, INK_DARK, 2));
    pen.poly({{-5, -6}, {-1, -6}, {-1, 4}, {-9, -1}, {-5, -1}}, Style::flat(Palette::PLAYER_LIGHT, 0.6));
    pen.restore();
}

// Spell allowed: a turning circle of runes.
void spellAllowed(Pen& pen, double t) {
    pen.glow(0, 0, 22, Palette::FROST, 0.35);
    outlinedRing(pen, 15, 2.5, 0x7CF0C8);
    outlinedRing(pen, 9, 1.5, 0xCFFFF0);
    for (int i = 0; i < 6; ++i) {
        // One loop turns the circle by a sixth, exactly the gap between two runes, so each rune
        // ends where its neighbour began. Changing the count of 6 means changing the t / 6 too.
        const double a = 2 * PI * (i / 6.0 + t / 6);
        const double x = 15 * std::cos(a), y = 15 * std::sin(a);
        pen.star(x, y, 4, 1.6, 4, t * 90, Style::outlined(0xFFFFFF, 0x1E7A5E, 1));
    }
    FxShapes::glint(pen, 0, 0, 4 + std::sin(2 * PI * t), 0xFFFFFF);
}

// Spell banned: a red circle with a bar across.
void spellBanned(Pen& pen, double t) {
    pen.save();
    pen.scale(1 + 0.06 * std::sin(2 * PI * t));
    outlinedRing(pen, 13, 3.5, Palette::ENEMY);
    outlinedLine(pen, -9, -9, 9, 9, 3.5, Palette::ENEMY);
    pen.ring(0, 0, 13, 1.2, Palette::ENEMY_LIGHT, 0.8);
    pen.restore();
}

} // namespace

void CursorArt::registerInto(platform::ClassSpace& space) {
    for (int k = 0; k < COUNT; ++k) {
        // The number is captured by value, so each factory keeps its own after the loop has moved
        // on.
        Symbols::add(space, "velmora.modules.cursor.res.Cursor" + std::to_string(k), [k] {
            auto mc = Widgets::frames(FRAMES, [k](Pen& pen, int f) {
                // With 8 frames t stops at 0.875; frame 0 stands in for t = 1, so no pose shows
                // twice.
                const double t = double(f) / FRAMES;
                switch (k) {
                case 0: attack(pen, t); break;
                case 1: moveTo(pen, t); break;
                case 2: spellAllowed(pen, t); break;
                default: spellBanned(pen, t); break;
                }
            });
            // The pointer is never hit-tested through the cursor.
            mc->setMouseEnabled(false);
            return mc;
        });
    }
}

} // namespace velmora::res
