/*
 * Paints twelve one-shot effects, each as a function of its progress t, and registers a clip for
 * each. The clips and the direct draw call both go through drawEffect, which turns a frame number
 * into t with the FRAMES table and picks the painter. Nothing is kept between frames: scatter
 * comes from seeded noise, so a given frame looks the same whenever it is drawn. Heights are
 * negative, since y grows downward from the effect's origin.
 */
#include "res/art/EffectArt.hpp"

#include <cmath>
#include <string>

#include "res/art/FxShapes.hpp"
#include "res/art/Palette.hpp"
#include "res/art/Pen.hpp"
#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using platform::Point;

namespace {

constexpr double PI = 3.14159265358979323846;

// Quick at first and slowing to a stop: t = 0.5 already gives 0.75.
double easeOut(double t) { return 1 - (1 - t) * (1 - t); }
// Rises fast, then fades: 0 at the ends, 1 early on.
double flash(double t, double peak = 0.2) {
    // Starts at 0.35, so the first frame is already visible, climbs in a line to 1 at the peak and
    // falls in a line to 0 at t = 1. With the peak at 0.2, t = 0.1 gives 0.675 and t = 0.6 gives
    // 0.5. The peak must stay above 0 and below 1, as both t / peak and 1 - peak are used in
    // divisions.
    return t < peak ? 0.35 + 0.65 * t / peak : std::max(0.0, 1 - (t - peak) / (1 - peak));
}

// 0, 1: a soldier vanishes in a puff, light for the player's, dark for the opponent's.
void deathPuff(Pen& pen, double t, bool light) {
    const uint32_t base = light ? 0xE6EEFF : 0x5B4E63;
    const uint32_t spark = light ? Palette::PLAYER_LIGHT : Palette::FIRE;
    const double spread = 4 + 14 * easeOut(t);
    // Holds at 0.9 for the first 30 percent, then falls in a line; the last of the ten frames, at
    // t = 0.9, still has about 0.13.
    const double alpha = t < 0.3 ? 0.9 : 0.9 * (1 - (t - 0.3) / 0.7);
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * PI * i / 6 + 0.4;
        const double r = 5 + 4 * (1 - t) + 2 * FxShapes::noise(i + 3);
        FxShapes::puff(pen, spread * std::cos(a), -10 + spread * 0.7 * std::sin(a) - 8 * t, r, base, alpha);
    }
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * PI * (i / 5.0 + 0.1);
        const double r = 6 + 22 * easeOut(t);
        FxShapes::glint(pen, r * std::cos(a), -10 + r * 0.8 * std::sin(a) - 6 * t, 3 * (1 - t) + 0.5, spark, 1 - t);
    }
}

// 2: a ball's impact: a flash and sparks thrown out.
void hitSpark(Pen& pen, double t) {
    pen.glow(0, 0, 16 * (1 - t) + 4, Palette::FIRE_LIGHT, 0.8 * (1 - t));
    pen.star(0, 0, 12 * flash(t, 0.25) + 1, 4 * flash(t, 0.25) + 0.5, 6, t * 40, Style::flat(0xFFF1B0, 1 - t * 0.8));
    for (int i = 0; i < 7; ++i) {
        // The noise shifts a spark by less than 36 degrees, while the sparks are about 51 degrees
        // apart, so they look uneven but keep their order.
        const double a = 2 * PI * (i / 7.0 + FxShapes::noise(i) * 0.1);
        // The inner end runs from 4 out towards 18 while the streak shortens from 7 towards 1, as
        // if the spark were burning out in flight.
        const double r0 = 4 + 14 * easeOut(t), r1 = r0 + 6 * (1 - t) + 1;
        pen.line(r0 * std::cos(a), r0 * std::sin(a), r1 * std::cos(a), r1 * std::sin(a), 2, Palette::FIRE, 1 - t);
        pen.line(r0 * std::cos(a), r0 * std::sin(a), r1 * std::cos(a), r1 * std::sin(a), 0.9, 0xFFFFFF, 1 - t);
    }
}

// 3: the lightning's crackle where it struck.
void lightningSpark(Pen& pen, double t, int f) {
    pen.glow(0, -6, 22 * (1 - t * 0.5), Palette::SPARK, 0.75 * (1 - t));
    const int bolts = 4;
    for (int i = 0; i < bolts; ++i) {
        // The frame number turns the bolts by 0.13 of a circle per frame and also enters their
        // seed. As i stays below 7, f * 7 + i differs for each bolt of each frame, so the crackle
        // jumps instead of gliding.
        const double a = 2 * PI * (i / double(bolts) + f * 0.13);
        const double r = 10 + 10 * t;
        FxShapes::bolt(pen, {0, -6}, {r * std::cos(a), -6 + r * std::sin(a)}, 2, f * 7 + i, 1.4, Palette::SPARK, 1 - t);
    }
    pen.circle(0, -6, 5 * (1 - t) + 1, Style::flat(0xFFFFFF, 1 - t));
}

// 4: a soldier's upgrade: a golden column, a ring on the ground, sparkles rising.
void upgradeBurst(Pen& pen, double t) {
    const double a = flash(t, 0.3);
    pen.ellipse(0, 0, 8 + 22 * easeOut(t), 3 + 8 * easeOut(t), Style::stroke(Palette::GOLD, 3, 1 - t));
    // The column is clear at its top and strongest at the ground, and the flash scales both lower
    // stops, so it brightens and fades as a whole.
    Style column = Style::vertical(-60, 0, {{0, Palette::GOLD_LIGHT, 0}, {0.5, Palette::GOLD_LIGHT, 0.6 * a}, {1, 0xFFFFFF, 0.8 * a}});
    pen.roundRect(-9 - 3 * a, -60, 18 + 6 * a, 62, 9, column);
    for (int i = 0; i < 8; ++i) {
        const double x = (FxShapes::noise(i * 3) - 0.5) * 34;
        // Each sparkle has its own height from the noise, and the last term lifts later ones
        // further, up to 12.6 more for i = 7, so they drift apart.
        const double y = -4 - (10 + 40 * FxShapes::noise(i * 5 + 1)) * easeOut(t) - 6 * i * t * 0.3;
        FxShapes::glint(pen, x, y, 2.5 + 2 * (1 - t), i % 2 ? Palette::GOLD_LIGHT : 0xFFFFFF, 1 - t * t);
    }
    pen.star(0, -24 - 14 * t, 7 * a + 1, 3 * a + 0.5, 5, t * 90, Style::outlined(Palette::GOLD_LIGHT, Palette::GOLD_DARK, 1).alpha(a));
}

// 5: a jump through a gate: a portal opening and closing in a swirl.
void gateBurst(Pen& pen, double t) {
    const double a = flash(t, 0.35);
    const double r = 8 + 24 * easeOut(t);
    pen.ellipse(0, -4, r + 6, (r + 6) * 0.45, Style::radial(0, -4, r + 6, {{0, Palette::ARCANE, 0.55 * a}, {1, Palette::ARCANE, 0}}));
    pen.ellipse(0, -4, r, r * 0.42, Style::stroke(Palette::FROST, 3, a));
    pen.ellipse(0, -4, r * 0.65, r * 0.3, Style::stroke(0xFFFFFF, 1.6, a));
    for (int i = 0; i < 10; ++i) {
        const double ang = 2 * PI * (i / 10.0) + t * 5;
        // i % 3 puts the glints on three orbits, at 0.3, 0.65 and 1 times the radius; the 0.42
        // below flattens these to match the portal's ring.
        const double rr = r * (0.3 + 0.7 * ((i % 3) / 2.0));
        FxShapes::glint(pen, rr * std::cos(ang), -4 - 16 * t * (i % 2) + rr * 0.42 * std::sin(ang), 2.2, i % 2 ? Palette::FROST_LIGHT : Palette::ARCANE, a);
    }
    // Top and height change together, so the foot stays at -4 while the light shoots up and sinks
    // back.
    pen.roundRect(-5, -40 * a - 4, 10, 40 * a, 5, Style::flat(0xFFFFFF, 0.45 * a));
}

// 6: acid: a splash of green drops and a sizzling puddle.
void meltSplash(Pen& pen, double t) {
    pen.ellipse(0, 0, 6 + 14 * easeOut(t), 2 + 5 * easeOut(t), Style::outlined(Palette::ACID, Palette::ACID_DARK, 1.2).alpha(1 - t * 0.8));
    for (int i = 0; i < 8; ++i) {
        // Angles from 198 to 342 degrees all point upward, as the sine is negative there. The t *
        // t term in y then pulls the drops back down, and the cap at 0 keeps them from falling
        // through the ground.
        const double a = PI * (1.1 + 0.8 * i / 7.0);
        const double v = 14 + 10 * FxShapes::noise(i * 7);
        const double x = std::cos(a) * v * t * 1.3;
        const double y = std::sin(a) * v * t * 1.6 + 40 * t * t - 2;
        FxShapes::droplet(pen, x, std::min(0.0, y), 2.2 * (1 - t * 0.5), a * 180 / PI + 60 * t, Palette::ACID, 1 - t * 0.7);
    }
    for (int i = 0; i < 4; ++i) {
        const double bx = (FxShapes::noise(i + 11) - 0.5) * 22, by = -2 - 16 * t * FxShapes::noise(i + 21);
        pen.circle(bx, by, 2 + 1.5 * t, Style::stroke(Palette::lighter(Palette::ACID, 0.4), 1.2, 1 - t));
    }
}

// 7: fire bursting out from a point.
void fireBurst(Pen& pen, double t) {
    const double a = flash(t, 0.25);
    pen.glow(0, -6, 34 * a + 6, Palette::FIRE, 0.6 * a);
    const int tongues = 8;
    for (int i = 0; i < tongues; ++i) {
        const double ang = 2 * PI * i / tongues;
        const double r = 6 + 16 * easeOut(t);
        const double h = 18 * (1 - t) + 4;
        // The lean follows the cosine, so tongues on the right tip to the right and those on the
        // left to the left, away from the centre.
        FxShapes::flame(pen, r * std::cos(ang), -4 + r * 0.5 * std::sin(ang), 9 * (1 - t * 0.5), h, Palette::FIRE,
                        Palette::FIRE_LIGHT, 0.1 * std::cos(ang));
    }
    FxShapes::flame(pen, 0, 0, 18 * (1 - t) + 4, 30 * (1 - t) + 6, Palette::FIRE, Palette::FIRE_LIGHT);
    // The product is 0 at t = 0.5 and at t = 1 and peaks at 0.15 for t = 0.75, so the smoke
    // neither pops in nor cuts off.
    if (t > 0.5) FxShapes::puff(pen, 0, -24 - 10 * t, 8 + 6 * t, 0x6A6460, (t - 0.5) * 1.2 * (1 - t) * 2);
}

// 8: frost bursting out: shards, flakes and a ring of rime.
void frostBurst(Pen& pen, double t) {
    const double a = flash(t, 0.3);
    pen.glow(0, -6, 30 * a + 6, Palette::FROST, 0.55 * a);
    pen.ellipse(0, 0, 8 + 24 * easeOut(t), 3 + 9 * easeOut(t), Style::outlined(Palette::FROST_LIGHT, Palette::FROST, 1.5).alpha(0.7 * (1 - t)));
    for (int i = 0; i < 7; ++i) {
        const double ang = 2 * PI * (i / 7.0) - PI / 2;
        const double r = 4 + 20 * easeOut(t);
        const double x = r * std::cos(ang), y = -6 + r * 0.7 * std::sin(ang);
        pen.save();
        pen.translate(x, y);
        // The shard is modelled with its tip up. The first one sits at -90 degrees, where adding
        // 90 gives no turn; the others turn by the same rule, so their tips point outward.
        pen.rotate(ang * 180 / PI + 90);
        pen.poly({{-2.5, 0}, {0, -9 * (1 - t * 0.6)}, {2.5, 0}, {0, 3}}, Style::outlined(Palette::FROST_LIGHT, 0x2A7FA8, 1).alpha(1 - t * 0.6));
        pen.restore();
    }
    FxShapes::snowflake(pen, 0, -8, 8 * a + 2, t * 90, 0xFFFFFF, a);
    for (int i = 0; i < 4; ++i) {
        const double ang = 2 * PI * (i / 4.0 + 0.12);
        FxShapes::snowflake(pen, (14 + 12 * t) * std::cos(ang), -10 + (10 + 8 * t) * std::sin(ang), 3, t * 120, 0xFFFFFF, 1 - t);
    }
}

// 9: the kill-all blast: a white flash, a fireball, a shock ring, debris and smoke.
void bigBlast(Pen& pen, double t) {
    const double a = flash(t, 0.18);
    pen.glow(0, -10, 90 * a + 10, 0xFFF2C0, 0.8 * a);
    pen.ellipse(0, 0, 20 + 70 * easeOut(t), 6 + 22 * easeOut(t), Style::stroke(0xFFFFFF, 5 * (1 - t) + 1, 0.8 * (1 - t)));
    // The fireball is at full size, 46, by t = 0.625, and its opacity starts to drop at 0.55, so
    // it has nearly stopped growing when it fades.
    const double fr = 10 + 36 * easeOut(std::min(1.0, t * 1.6));
    const double fa = t < 0.55 ? 1 : std::max(0.0, 1 - (t - 0.55) / 0.45);
    pen.circle(0, -18, fr, Style::flat(Palette::FIRE, 0.85 * fa));
    pen.circle(0, -20, fr * 0.72, Style::flat(Palette::FIRE_LIGHT, 0.9 * fa));
    pen.circle(0, -22, fr * 0.4, Style::flat(0xFFFBE6, 0.9 * fa));
    for (int i = 0; i < 10; ++i) {
        const double ang = 2 * PI * i / 10 + 0.2;
        const double r = 14 + 56 * easeOut(t);
        // The debris takes no alpha and stays solid to the last frame; only its flight and spin
        // change.
        FxShapes::rock(pen, r * std::cos(ang), -14 + r * 0.55 * std::sin(ang) + 30 * t * t, 3, t * 300 + i * 40, 0x5C4A3C);
    }
    if (t > 0.35) {
        // Restarts the clock for the smoke, from 0 at t = 0.35 to 1 at the end. With 14 frames it
        // first shows in frame 5.
        const double s = (t - 0.35) / 0.65;
        for (int i = 0; i < 5; ++i) {
            const double ang = 2 * PI * i / 5;
            FxShapes::puff(pen, 30 * s * std::cos(ang), -30 - 20 * s + 10 * std::sin(ang), 10 + 8 * s, 0x5E5754, 0.7 * (1 - s));
        }
    }
}

// 10: stone shot hitting: a cloud of dust and chips.
void stoneHit(Pen& pen, double t) {
    FxShapes::puff(pen, 0, -4 - 4 * t, 6 + 8 * easeOut(t), 0xC8B898, 0.85 * (1 - t));
    for (int i = 0; i < 6; ++i) {
        const double ang = PI * (1.05 + 0.9 * i / 5.0);
        const double v = 16 + 6 * FxShapes::noise(i * 13);
        const double x = std::cos(ang) * v * t, y = std::sin(ang) * v * t + 28 * t * t;
        FxShapes::rock(pen, x, std::min(2.0, y), 2.2, t * 400 + i * 60, Palette::STONE_DARK);
    }
}

// 11: a wisp of smoke rising and thinning out.
void smoke(Pen& pen, double t) {
    for (int i = 0; i < 4; ++i) {
        // Each wisp starts a little after the one before: the fourth waits until t is about 0.26.
        // The first has finished rising at about 0.71.
        const double lt = std::clamp(t * 1.4 - i * 0.12, 0.0, 1.0);
        // Wisps that have not started are skipped, except the first, which keeps frame 0 from
        // being empty.
        if (lt <= 0 && i > 0) continue;
        const double x = 6 * std::sin(lt * 4 + i) * lt;
        FxShapes::puff(pen, x, -4 - 36 * lt, 5 + 9 * lt, 0x8A8580, 0.75 * (1 - lt) + 0.05);
    }
}

// Indexed by effect number, in the order of the switch below. A new effect needs a larger COUNT,
// an entry here and a case there: a missing entry would be 0, which drawEffect divides by, and a
// missing case would draw smoke.
constexpr int FRAMES[EffectArt::COUNT] = {10, 10, 8, 8, 12, 12, 10, 12, 12, 14, 8, 12};

void drawEffect(Pen& pen, int k, int f) {
    const int n = FRAMES[k];
    // Never quite the end: the last frame keeps a faint trace, so the effect leaves softly.
    const double t = double(f) / n;
    switch (k) {
    case 0: deathPuff(pen, t, true); break;
    case 1: deathPuff(pen, t, false); break;
    case 2: hitSpark(pen, t); break;
    // The one painter that also takes the frame number, as its bolts are reseeded per frame.
    case 3: lightningSpark(pen, t, f); break;
    case 4: upgradeBurst(pen, t); break;
    case 5: gateBurst(pen, t); break;
    case 6: meltSplash(pen, t); break;
    case 7: fireBurst(pen, t); break;
    case 8: frostBurst(pen, t); break;
    case 9: bigBlast(pen, t); break;
    case 10: stoneHit(pen, t); break;
    default: smoke(pen, t); break;
    }
}

} // namespace

int EffectArt::frames(int effect) { return FRAMES[effect]; }

// The frame should run from 0 to frames(effect) - 1. Beyond that t passes 1 and factors such as 1
// - t turn negative.
void EffectArt::draw(Pen& pen, int effect, int frame) { drawEffect(pen, effect, frame); }

void EffectArt::registerInto(platform::ClassSpace& space) {
    for (int k = 0; k < COUNT; ++k) {
        Symbols::add(space, "velmora.modules.effect.view.Effect" + std::to_string(k), [k] {
            return Widgets::frames(FRAMES[k], [k](Pen& pen, int f) { drawEffect(pen, k, f); });
        });
    }
}

} // namespace velmora::res
