/*
 * Draws missiles in flight and registers a looping clip for each kind. A frame number becomes a
 * phase from 0 to just under 1, which drives whole turns and sine waves, so the last frame runs on
 * into the first. The ball sits at the origin and its trail points towards negative x.
 */
#include "res/art/MissileArt.hpp"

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

void trail(Pen& pen, double length, double width, uint32_t color, double alpha) {
    pen.smoothPoly({{0, -width}, {-length * 0.5, -width * 0.8}, {-length, 0}, {-length * 0.5, width * 0.8}, {0, width}},
                   Style::flat(color, alpha));
}

void fireBall(Pen& pen, double t) {
    const double flick = std::sin(2 * PI * t);
    pen.glow(0, 0, 13, Palette::FIRE, 0.55);
    // The tails pulse against each other: the outer is longest at 21 when the inner is shortest at
    // 9.
    trail(pen, 18 + 3 * flick, 5.5, Palette::FIRE, 0.8);
    trail(pen, 11 - 2 * flick, 3.5, Palette::FIRE_LIGHT, 0.9);
    pen.circle(0, 0, 5, Style::outlined(Palette::FIRE_LIGHT, 0xB8400E, 1.2));
    pen.circle(-1, -1.5, 2, Style::flat(0xFFFFFF, 0.85));
}

void stoneBall(Pen& pen, double t) {
    for (int i = 0; i < 3; ++i) pen.line(-8 - i * 3, -3 + i * 3, -14 - i * 3, -3 + i * 3, 1.2, 0xFFFFFF, 0.5);
    FxShapes::rock(pen, 0, 0, 5.5, 360 * t, Palette::STONE_DARK);
}

void lightningOrb(Pen& pen, double t, int f) {
    const double pulse = 1 + 0.15 * std::sin(2 * PI * t);
    pen.glow(0, 0, 14 * pulse, Palette::SPARK, 0.7);
    trail(pen, 14, 3.5, Palette::SPARK, 0.5);
    pen.circle(0, 0, 4.8 * pulse, Style::outlined(0xF0FBFF, 0x3A8FC0, 1.2));
    for (int i = 0; i < 3; ++i) {
        // Three bolts 120 degrees apart make one turn per loop. f * 5 + i differs for each bolt
        // and frame, as i stays below 5.
        const double a = 2 * PI * (i / 3.0 + t);
        FxShapes::bolt(pen, {2.5 * std::cos(a), 2.5 * std::sin(a)}, {9 * std::cos(a), 9 * std::sin(a)}, 1, f * 5 + i, 0.9,
                       Palette::SPARK);
    }
}

void acidBlob(Pen& pen, double t) {
    const double w = std::sin(2 * PI * t);
    trail(pen, 14, 3, Palette::ACID, 0.5);
    FxShapes::droplet(pen, -10 - 2 * w, 2, 1.4, 180, Palette::ACID, 0.8);
    // Width and height change in opposition, from 6.3 by 4.7 to 4.7 by 6.3, like a wobbling drop.
    pen.ellipse(0, 0, 5.5 + 0.8 * w, 5.5 - 0.8 * w, Style::outlined(Palette::ACID, Palette::ACID_DARK, 1.2));
    pen.circle(-1.5, -2, 1.8, Style::flat(0xFFFFFF, 0.75));
    pen.circle(2, 1.5, 1.2, Style::flat(Palette::lighter(Palette::ACID, 0.5), 0.9));
}

} // namespace

void MissileArt::registerInto(platform::ClassSpace& space) {
    for (int k = 0; k < BALLS; ++k) {
        Symbols::add(space, "velmora.core.vehicle.ball.view.Ball" + std::to_string(k), [k] {
            return Widgets::frames(FRAMES, [k](Pen& pen, int f) {
                // The cast avoids an integer division, which would give 0 on every frame.
                const double t = double(f) / FRAMES;
                switch (k) {
                case 0: stoneBall(pen, t); break;
                case 1: fireBall(pen, t); break;
                case 2: lightningOrb(pen, t, f); break;
                default: acidBlob(pen, t); break;
                }
            });
        });
    }
}

} // namespace velmora::res
