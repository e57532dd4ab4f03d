/*
 * Draws the four spells as looping clips and as still icons. registerInto files one maker per
 * spell; a lookup runs makeSpell, which has Widgets::frames call drawSpellFrame once per frame.
 * Each drawing function turns its frame number into a phase t and derives turning, flicker and
 * pulse from it, so a frame depends on nothing but its own number. The icons are a separate path
 * that shares the palette and the FxShapes helpers but has no animation.
 */
#include "res/art/SpellArt.hpp"

#include <cmath>
#include <string>

#include "res/art/FxShapes.hpp"
#include "res/art/Palette.hpp"
#include "res/art/Pen.hpp"
#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using platform::MovieClip;

namespace {

constexpr double PI = 3.14159265358979323846;

// Released fire: a burning ring on the ground, flames dancing round it.
void fireRing(Pen& pen, int f, int n) {
    // The phase runs from 0 up to (n - 1) / n and stops short of 1, as 1 would repeat the first
    // frame. With n = 10 it goes 0, 0.1 and so on to 0.9.
    const double t = double(f) / n;
    pen.glow(0, 0, 46, Palette::FIRE, 0.45);
    pen.ellipse(0, 0, 34, 15, Style::flat(0x5A1C05, 0.35));
    pen.ellipse(0, 0, 30, 13, Style::stroke(Palette::FIRE_LIGHT, 3, 0.9));
    const int tongues = 9;
    for (int i = 0; i < tongues; ++i) {
        // Over one loop the ring turns by a ninth, 40 degrees, so each flame ends where its
        // neighbour began and the positions join up.
        const double a = 2 * PI * (double(i) / tongues + t / tongues);
        const double x = 30 * std::cos(a), y = 13 * std::sin(a);
        const double flick = 0.75 + 0.35 * std::sin(2 * PI * (t * 2 + i * 0.37));
        // Negative y is the far side of the ring, so flames there are shorter. flick runs from 0.4
        // to 1.1, which makes near flames 8.8 to 24.2 high.
        const double h = (y < 0 ? 16 : 22) * flick;
        FxShapes::flame(pen, x, y, 10, h, Palette::FIRE, Palette::FIRE_LIGHT, 0.15 * std::sin(a * 3 + t * 6));
    }
    FxShapes::flame(pen, 0, 4, 16, 26 + 5 * std::sin(2 * PI * t), Palette::FIRE, Palette::FIRE_LIGHT);
}

// Released frost: a glittering circle of ice with crystals turning round it.
void frostCircle(Pen& pen, int f, int n) {
    const double t = double(f) / n;
    pen.glow(0, 0, 46, Palette::FROST, 0.45);
    pen.ellipse(0, 0, 34, 15, Style::flat(Palette::FROST_LIGHT, 0.45));
    pen.ellipse(0, 0, 34, 15, Style::stroke(Palette::FROST, 2.5, 0.95));
    pen.ellipse(0, 0, 22, 9, Style::stroke(0xFFFFFF, 1.5, 0.8));
    for (int i = 0; i < 6; ++i) {
        // As with the flames, a loop turns the ring by one crystal's spacing, here 60 degrees.
        const double a = 2 * PI * (i / 6.0 + t / 6);
        const double x = 30 * std::cos(a), y = 13 * std::sin(a);
        const double h = 14 + 4 * std::sin(2 * PI * t + i);
        pen.poly({{x - 4, y}, {x, y - h}, {x + 4, y}, {x, y + 3}},
                 Style::outlined(Palette::FROST_LIGHT, 0x2A7FA8, 1.2));
        pen.line(x, y - h + 3, x, y - 1, 1.2, 0xFFFFFF, 0.8);
    }
    FxShapes::snowflake(pen, 0, -14, 10, t * 60, 0xFFFFFF, 0.95);
    for (int i = 0; i < 5; ++i) {
        // The noise gives each glint a fixed starting angle, and t adds one full turn per loop.
        // The height below also takes f, so it jumps from frame to frame and twinkles.
        const double a = 2 * PI * (FxShapes::noise(i * 7) + t);
        FxShapes::glint(pen, 24 * std::cos(a), -18 - 10 * FxShapes::noise(i * 3 + f), 3, 0xFFFFFF, 0.9);
    }
}

// Shot: a blazing rock flying to the right with its tail behind it.
void meteor(Pen& pen, int f, int n) {
    const double t = double(f) / n;
    pen.glow(0, 0, 24, Palette::FIRE, 0.55);
    for (int i = 0; i < 3; ++i) {
        // Three layers from the outside in, each drawn over the last: half-widths 14, 10.5 and 7,
        // lengths about 52, 40 and 28. The tail lies at negative x because the rock flies right.
        const double w = 14 - i * 3.5;
        const double len = 52 - i * 12 + 5 * std::sin(2 * PI * (t + i * 0.3));
        pen.smoothPoly({{2, -w}, {-len * 0.5, -w * 0.9}, {-len, 0}, {-len * 0.5, w * 0.9}, {2, w}},
                       Style::flat(i == 0 ? Palette::FIRE : (i == 1 ? Palette::FIRE_LIGHT : 0xFFF6C8), 0.85));
    }
    FxShapes::rock(pen, 0, 0, 10, t * 360, 0x6E4A3A);
    pen.circle(3, -2, 4, Style::flat(Palette::FIRE_LIGHT, 0.8));
}

// Kill-all: a radiant nova, pulsing.
void nova(Pen& pen, int f, int n) {
    const double t = double(f) / n;
    // Swings between 0.88 and 1.12, once per loop.
    const double pulse = 1 + 0.12 * std::sin(2 * PI * t);
    pen.glow(0, 0, 56 * pulse, Palette::GOLD_LIGHT, 0.55);
    // Twelve rays stand 30 degrees apart, so turning by t * 30 closes the loop. The white set
    // below is offset by 15 degrees to fall between them.
    FxShapes::rays(pen, 0, 0, 14, 44 * pulse, 12, t * 30, 4, Palette::GOLD_LIGHT, 0.8);
    FxShapes::rays(pen, 0, 0, 12, 32 * pulse, 12, t * 30 + 15, 2.5, 0xFFFFFF, 0.8);
    pen.circle(0, 0, 15 * pulse, Style::outlined(0xFFF3C2, Palette::GOLD_DARK, 2));
    pen.star(0, 0, 11 * pulse, 3.5, 4, 45 * t, Style::flat(0xFFFFFF, 0.95));
    pen.circle(0, 0, 4, Style::flat(Palette::ARCANE, 0.8));
}

void drawSpellFrame(Pen& pen, int spell, int f, int n) {
    switch (spell) {
    case 0: fireRing(pen, f, n); break;
    case 1: frostCircle(pen, f, n); break;
    case 2: meteor(pen, f, n); break;
    default: nova(pen, f, n); break;
    }
}

std::shared_ptr<MovieClip> makeSpell(int spell) {
    // The same n sets the clip's length and the divisor of the phase; if they differed, the loop
    // would jump or stop early.
    const int n = spell == 2 ? 8 : 10;
    return Widgets::frames(n, [spell, n](Pen& pen, int f) { drawSpellFrame(pen, spell, f, n); });
}

uint32_t drained(uint32_t c, bool lit) { return lit ? c : Palette::mix(c, 0x8A8A8A, 0.85); }

} // namespace

void SpellArt::icon(Pen& pen, int spell, double size, bool lit) {
    // The shapes below are laid out for a 40-unit icon, so a size of 20 scales them by 0.5.
    const double s = size / 40.0;
    pen.save();
    pen.scale(s);
    switch (spell) {
    case 0:
        FxShapes::flame(pen, 0, 14, 24, 34, drained(Palette::FIRE, lit), drained(Palette::FIRE_LIGHT, lit));
        break;
    case 1:
        // A slightly larger dark flake beneath serves as the outline. It is not drained, so it
        // keeps its colour when the icon is unlit.
        FxShapes::snowflake(pen, 0, 0, 16, 0, 0x1E5F80, 1);
        FxShapes::snowflake(pen, 0, 0, 15, 0, drained(Palette::FROST_LIGHT, lit), 1);
        break;
    case 2:
        // Tips the meteor so that it dives to the lower right with its tail at the upper left. The
        // restore at the end undoes this along with the scale.
        pen.rotate(35);
        pen.smoothPoly({{0, -9}, {-14, -8}, {-26, 0}, {-14, 8}, {0, 9}}, Style::flat(drained(Palette::FIRE, lit), 0.9));
        pen.smoothPoly({{0, -5}, {-10, -5}, {-18, 0}, {-10, 5}, {0, 5}},
                       Style::flat(drained(Palette::FIRE_LIGHT, lit), 0.9));
        FxShapes::rock(pen, 4, 0, 10, 20, drained(0x7A5242, lit));
        break;
    default:
        FxShapes::rays(pen, 0, 0, 8, 19, 8, 0, 3, drained(Palette::GOLD_LIGHT, lit), 1);
        pen.circle(0, 0, 9, Style::outlined(drained(0xFFF3C2, lit), drained(Palette::GOLD_DARK, lit), 1.5));
        pen.poly({{2, -12}, {-6, 1}, {-1, 1}, {-3, 12}, {6, -2}, {1, -2}},
                 Style::outlined(drained(Palette::ARCANE, lit), drained(0x4B2A80, lit), 1.2));
        break;
    }
    pen.restore();
}

void SpellArt::registerInto(platform::ClassSpace& space) {
    for (int k = 0; k < COUNT; ++k) {
        // k is captured by value because the maker runs on later lookups, after the loop has
        // ended.
        Symbols::add(space, "velmora.modules.spell.res.Spell" + std::to_string(k), [k] { return makeSpell(k); });
    }
}

} // namespace velmora::res
