/*
 * Draws the soldiers from code and registers one clip per type and state. Each frame starts as a
 * Pose, a set of angles and offsets that depends on the state and frame number alone; draw then
 * turns it into shapes for the given type, whose size, colours and armour come from lookOf. A
 * soldier faces right with the feet at (0, 0) and y growing downwards. The frames are nested: the
 * weapon hangs from the arm, the arm from the leaning body, the body from the falling figure.
 * Parts are painted from the far side to the near side.
 */
#include "res/art/SoldierArt.hpp"

#include <cmath>
#include <string>

#include "res/art/Palette.hpp"
#include "res/art/Pen.hpp"
#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using Pose = SoldierArt::Pose;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double HIP = 6.5, LEG = 6.5, ARM = 6;
constexpr uint32_t PANTS = 0x4A4038, BOOTS = 0x35271D;

struct Look {
    double scale;
    double bulk;      // widens the body
    uint32_t tunic;
    uint32_t trim;
    bool armour;      // plate over the tunic
};

// Type 3 and any unknown type share the default. bulk widens the body and the shadow but not the
// limbs: type 2 has a tunic 9 * 1.3 = 11.7 wide before its scale of 1.14 is applied.
Look lookOf(int type) {
    switch (type) {
    case 0: return {1.0, 1.0, Palette::PLAYER, Palette::PLAYER_LIGHT, false};
    case 1: return {1.0, 1.0, Palette::ENEMY, Palette::ENEMY_LIGHT, false};
    case 2: return {1.14, 1.3, Palette::mix(Palette::ENEMY, Palette::ENEMY_DARK, 0.35), Palette::ENEMY_LIGHT, false};
    default: return {1.15, 1.2, Palette::PLAYER, Palette::GOLD, true};
    }
}

// Runs `draw` in the frame of a limb hanging from (x, y) at `angle` (0 straight down).
template <class F>
void limb(Pen& pen, double x, double y, double angle, F draw) {
    // The minus sign makes positive angles swing forward, to the right: 90 points straight ahead
    // and 180 straight up. draw works with the joint at (0, 0) and the limb along +y, and the
    // restore drops that frame again.
    pen.save();
    pen.translate(x, y);
    pen.rotate(-angle);
    draw();
    pen.restore();
}

void leg(Pen& pen, double x, double angle, bool armoured) {
    limb(pen, x, -HIP, angle, [&] {
        pen.capsule(0, 0, 0, LEG - 1.2, 3.6, Style::outlined(armoured ? Palette::STEEL_DARK : PANTS, 1.2));
        pen.ellipse(0.9, LEG - 0.6, 2.4, 1.5, Style::outlined(armoured ? Palette::STEEL : BOOTS, 1.1));
    });
}

// --- weapons, in the hand's frame: the arm points along +y, the hand is at (0, ARM) --------

void sword(Pen& pen, double length, double width) {
    pen.capsule(0, ARM - 1.5, 0, ARM + 1.5, 1.8, Style::outlined(Palette::WOOD_DARK, 0.8));
    pen.capsule(-2.6, ARM + 1.5, 2.6, ARM + 1.5, 1.6, Style::outlined(Palette::GOLD, 0.8));
    pen.poly({{-width / 2, ARM + 2}, {width / 2, ARM + 2}, {width / 2, ARM + length - 2}, {0, ARM + length},
              {-width / 2, ARM + length - 2}},
             Style::outlined(Palette::STEEL, Palette::STEEL_DARK, 0.9));
    pen.line(-width * 0.15, ARM + 3, -width * 0.15, ARM + length - 2.5, 0.8, 0xFFFFFF, 0.8);
}

void axe(Pen& pen) {
    pen.capsule(0, ARM - 2, 0, ARM + 9, 1.6, Style::outlined(Palette::WOOD, Palette::WOOD_DARK, 0.8));
    // The blade lies on the -x side of the haft, which turns downwards when the arm points
    // forward, so the edge leads the strike.
    pen.smoothPoly({{-0.6, ARM + 5}, {-5, ARM + 4}, {-5.5, ARM + 8}, {-5, ARM + 12}, {-0.6, ARM + 10}},
                   Style::outlined(Palette::STEEL, Palette::STEEL_DARK, 0.9));
    pen.line(-5, ARM + 5, -5, ARM + 11, 0.8, 0xFFFFFF, 0.7);
}

void club(Pen& pen) {
    pen.capsule(0, ARM - 2, 0, ARM + 6, 2, Style::outlined(Palette::WOOD, Palette::WOOD_DARK, 0.8));
    pen.capsule(0, ARM + 6, 0, ARM + 11, 5.4, Style::outlined(0x7A5230, Palette::WOOD_DARK, 0.9));
    for (double s : {-1.0, 1.0}) {
        pen.poly({{s * 2.4, ARM + 7}, {s * 4.6, ARM + 8}, {s * 2.4, ARM + 9}}, Style::outlined(Palette::STEEL, 0.6));
        pen.poly({{s * 2.4, ARM + 10}, {s * 4.6, ARM + 11}, {s * 2.4, ARM + 12}}, Style::outlined(Palette::STEEL, 0.6));
    }
    pen.poly({{-1, ARM + 13}, {0, ARM + 15.5}, {1, ARM + 13}}, Style::outlined(Palette::STEEL, 0.6));
}

void weaponArm(Pen& pen, int type, const Look& look, double angle) {
    limb(pen, 0.8, -7.3, angle, [&] {
        const uint32_t sleeve = look.armour ? Palette::STEEL : look.tunic;
        pen.capsule(0, 0, 0, ARM - 1, 3.2, Style::outlined(sleeve, 1.1));
        switch (type) {
        case 0: sword(pen, 8.5, 2.2); break;
        case 1: axe(pen); break;
        case 2: club(pen); break;
        default: sword(pen, 12, 2.8); break;
        }
        pen.circle(0, ARM - 0.5, 1.6, Style::outlined(look.armour ? Palette::STEEL : Palette::SKIN, 0.9));
    });
}

void shieldArm(Pen& pen, int type, const Look& look, double angle) {
    limb(pen, -0.2, -7.3, angle, [&] {
        const uint32_t sleeve = look.armour ? Palette::STEEL_DARK : Palette::darker(look.tunic, 0.2);
        pen.capsule(0, 0, 0, ARM - 1, 3, Style::outlined(sleeve, 1.1));
        pen.circle(0, ARM - 0.5, 1.5, Style::outlined(Palette::SKIN, 0.8));
    });
    if (type != 0 && type != 3) return;
    // The shield is held upright in front of the body wherever the arm swings.
    const double a = -angle * PI / 180;
    // The hand's place is computed here because the limb's frame is already gone, which keeps the
    // shield from turning with the arm. At 90 degrees the offset is 5.4 forward, giving hx = 5.2
    // and hy = -7.3.
    const double hx = -0.2 - std::sin(a) * ARM * 0.9, hy = -7.3 + std::cos(a) * ARM * 0.9;
    if (type == 0) {
        pen.circle(hx + 2.5, hy - 1, 4.6, Style::outlined(Palette::PLAYER_LIGHT, Palette::PLAYER_DARK, 1.1));
        pen.circle(hx + 2.5, hy - 1, 2.6, Style::flat(Palette::PLAYER));
        pen.circle(hx + 2.5, hy - 1, 1, Style::flat(Palette::STEEL));
    } else {
        pen.smoothPoly({{hx - 2, hy - 6.5}, {hx + 3, hy - 8}, {hx + 8, hy - 6.5}, {hx + 8, hy - 1}, {hx + 3, hy + 7},
                        {hx - 2, hy - 1}, {hx - 2, hy - 6.5}},
                       Style::outlined(Palette::PLAYER, Palette::GOLD_DARK, 1.2));
        pen.line(hx + 3, hy - 6, hx + 3, hy + 4, 1.4, Palette::GOLD);
        pen.line(hx, hy - 3, hx + 6, hy - 3, 1.4, Palette::GOLD);
    }
}

// --- head and helmets, in the head's frame (centre at 0, 0) ----------------------------------

void face(Pen& pen) {
    pen.circle(0, 0, 5, Style::outlined(Palette::SKIN, 0x7A4A2A, 1.1));
    pen.circle(2.6, 0.2, 0.9, Style::flat(0x2A1A10));
    pen.ellipse(-0.5, 2.2, 1.4, 0.7, Style::flat(0xE0A080, 0.6));
}

void helmet(Pen& pen, int type) {
    switch (type) {
    case 0: // round kettle helmet with a brim and a blue crest
        pen.smoothPoly({{-5.6, -0.5}, {-5.6, -6.5}, {0, -6.8}, {5.6, -6.5}, {5.6, -0.5}},
                       Style::outlined(Palette::STEEL, Palette::STEEL_DARK, 1.1));
        pen.capsule(-6.8, -0.8, 6.8, -0.8, 1.8, Style::outlined(Palette::STEEL, Palette::STEEL_DARK, 0.9));
        pen.ellipse(-1.5, -4.6, 2, 1.1, Style::flat(0xFFFFFF, 0.6));
        pen.ellipse(-0.5, -6.6, 2.6, 1.4, Style::outlined(Palette::PLAYER, 0.9));
        break;
    case 1: // dark iron cap with two horns
        pen.smoothPoly({{-5.4, -0.2}, {-5.4, -6}, {0, -6.4}, {5.4, -6}, {5.4, -0.2}},
                       Style::outlined(0x585F68, 0x25282D, 1.1));
        for (double s : {-1.0, 1.0}) {
            pen.smoothPoly({{s * 3.8, -4.2}, {s * 8.5, -4.5}, {s * 8.2, -10.5}, {s * 6.2, -6.2}, {s * 3.4, -6.4}},
                           Style::outlined(0xF3E8D0, 0x7A6A50, 0.9));
        }
        pen.rect(-5.4, -1.6, 10.8, 1.6, Style::flat(Palette::ENEMY_DARK));
        break;
    case 2: // spiked helm with a face guard
        pen.smoothPoly({{-5.8, 1.5}, {-5.8, -6}, {0, -6.8}, {5.8, -6}, {5.8, 1.5}},
                       Style::outlined(0x4E545C, 0x1E2125, 1.2));
        pen.poly({{-1.8, -6.2}, {0, -10.5}, {1.8, -6.2}}, Style::outlined(Palette::STEEL, 0x3A3F45, 0.9));
        pen.rect(1.2, -2.2, 4.4, 1.4, Style::flat(0x120A08));
        pen.circle(3.2, -1.5, 0.7, Style::flat(Palette::FIRE_LIGHT));
        break;
    default: // great helm with a visor slit and a tall plume
        // The plume goes first, so the helm hides its roots; the helm then covers the whole face.
        pen.smoothPoly({{0, -6}, {-6, -9.5}, {-10, -8}, {-7, -6.5}, {-2, -5}}, Style::outlined(Palette::PLAYER, 0.9));
        pen.smoothPoly({{2, -6.8}, {-2, -11.5}, {-8.5, -11}, {-3.5, -9}, {-1, -6}},
                       Style::outlined(Palette::PLAYER_LIGHT, Palette::PLAYER_DARK, 0.9));
        pen.roundRect(-5.6, -7, 11.4, 12.4, 4, Style::outlined(Palette::STEEL, Palette::STEEL_DARK, 1.2));
        pen.rect(1, -1.4, 5, 1.3, Style::flat(0x1A1E26));
        pen.line(0.5, 1.5, 5.5, 1.5, 0.8, Palette::STEEL_DARK);
        pen.ellipse(-2, -4.5, 1.6, 2.4, Style::flat(0xFFFFFF, 0.5));
        pen.rect(-5.6, -7, 11.4, 1.6, Style::flat(Palette::GOLD, 0.9));
        break;
    }
}

void torso(Pen& pen, int type, const Look& look) {
    const double w = 9 * look.bulk;
    if (type == 3) {
        // Cape behind the body.
        pen.smoothPoly({{-2, -8.5}, {-6.5, -3}, {-7.5, 3}, {-3, 2.5}, {1, 1}}, Style::outlined(Palette::PLAYER_DARK, 1));
    }
    pen.roundRect(-w / 2, -9, w, 10.5, 3, Style::outlined(look.tunic, 1.2));
    if (look.armour) {
        pen.roundRect(-w / 2 + 0.8, -8.6, w - 1.6, 6, 2.6, Style::outlined(Palette::STEEL, Palette::STEEL_DARK, 1));
        pen.rect(-1.4, -7.5, 2.8, 8, Style::flat(look.tunic));
        pen.line(-1.4, -7.5, -1.4, 0.5, 0.8, Palette::GOLD);
        pen.line(1.4, -7.5, 1.4, 0.5, 0.8, Palette::GOLD);
        pen.ellipse(-1.5, -7, 2.2, 1, Style::flat(0xFFFFFF, 0.6));
    } else {
        pen.rect(-w / 2 + 1.5, -8, w * 0.3, 2, Style::flat(0xFFFFFF, 0.3));
        pen.rect(-w / 2 + 0.6, -1.6, w - 1.2, 1.8, Style::flat(0x3A2A1E)); // belt
        pen.rect(-0.8, -1.8, 1.8, 2.2, Style::flat(look.trim));
    }
    if (type == 2) {
        // Spiked pauldrons.
        pen.ellipse(-1, -8.2, 4.2, 2.6, Style::outlined(0x4E545C, 0x1E2125, 1));
        for (double sx : {-3.5, -0.8, 2.0}) pen.poly({{sx - 0.9, -9.6}, {sx, -12.4}, {sx + 0.9, -9.6}}, Style::flat(Palette::STEEL));
    }
}

} // namespace

void SoldierArt::draw(Pen& pen, int type, const Pose& p) {
    const Look look = lookOf(type);
    pen.save();
    pen.fade(p.alpha);
    // Shadow and glow are drawn before the turn and the scale: they stay level while the figure
    // falls, and so have to multiply by look.scale themselves. The fade is already set, so they
    // vanish along with the soldier.
    pen.shadow(0, 0, 7 * look.scale * look.bulk, 2.2 * look.scale, 0.28);
    if (type == 3 && p.glow > 0) {
        pen.glow(0, -14 * look.scale, 16 * look.scale, Palette::GOLD_LIGHT, 0.6 * p.glow);
    }
    // Turns about the feet. A negative fall tips the figure to the left, onto its back.
    pen.rotate(p.fall);
    pen.scale(look.scale);
    leg(pen, -1.2, p.legBack, look.armour);
    pen.save();
    // The far arm needs the body's frame but must be painted before the front leg and the torso,
    // so the same translate and lean are set up twice; a change to one must be made to the other.
    // The legs stay outside and ignore bob and lean.
    pen.translate(0, -HIP - p.bob);
    pen.rotate(p.lean);
    shieldArm(pen, type, look, p.armShield);
    pen.restore();
    leg(pen, 1.2, p.legFront, look.armour);
    pen.save();
    pen.translate(0, -HIP - p.bob);
    pen.rotate(p.lean);
    torso(pen, type, look);
    pen.save();
    pen.translate(0.8, -12.4);
    face(pen);
    helmet(pen, type);
    pen.restore();
    if (p.swoosh > 0) {
        // The arcs circle the weapon arm's shoulder. The reach is close to the sword tips, 14.5
        // for type 0 and 18 for type 3.
        const double reach = type == 3 ? 18 : 14;
        pen.arc(0.8, -7.3, reach, -100, 40, 2.2, 0xFFFFFF, 0.7 * p.swoosh);
        pen.arc(0.8, -7.3, reach - 2.5, -80, 30, 1.4, 0xFFFFFF, 0.4 * p.swoosh);
    }
    weaponArm(pen, type, look, p.armWeapon);
    pen.restore();
    pen.restore();
}

int SoldierArt::frames(int state) {
    switch (state) {
    case 0: return STAND_FRAMES;
    case 1: return RUN_FRAMES;
    case 2: return ATTACK_FRAMES;
    default: return DEATH_FRAMES;
    }
}

// f must be from 0 to below frames(state), as the attack tables are read with it unchecked. Fields
// that a state does not set keep the defaults of Pose.
SoldierArt::Pose SoldierArt::pose(int state, int f) {
    Pose p;
    switch (state) {
    case 0: { // a slow breath: the body rises and sinks, the arms follow
        // One full sine over the frames, so the loop closes without a jump. At b = 1 the body is 1
        // up, the weapon arm at 39 and the shield arm at 52.
        const double b = std::sin(2 * PI * (f + 0.5) / STAND_FRAMES);
        p.bob = 0.5 + 0.5 * b;
        p.armWeapon = 35 + 4 * b;
        p.armShield = 55 - 3 * b;
        p.legFront = 6;
        p.legBack = -6;
        p.glow = 0.8 + 0.2 * b;
        break;
    }
    case 1: { // legs and arms swing in opposition, the body bobs and leans into the run
        const double s = std::sin(2 * PI * f / RUN_FRAMES);
        p.legFront = 34 * s;
        p.legBack = -34 * s;
        // The body is highest, 1.3 up, as the legs pass each other (s = 0) and lowest at full
        // stride; the absolute value gives two such bounces per cycle.
        p.bob = 1.3 * std::abs(std::cos(2 * PI * f / RUN_FRAMES));
        p.lean = 10;
        p.armWeapon = 55 - 28 * s;
        p.armShield = 60 + 25 * s;
        break;
    }
    case 2: { // wind up, strike, follow through
        // Read the three tables by column: frame 2 is the top of the swing, arm at 185 and body
        // leaning back 9; frame 4 is the blow, arm at 60, leaning 13 forward with the full swoosh.
        // A larger ATTACK_FRAMES needs more values, as missing ones become 0.
        static const double arm[ATTACK_FRAMES] = {80, 140, 185, 130, 60, 25, 55};
        static const double lean[ATTACK_FRAMES] = {2, -5, -9, 4, 13, 11, 5};
        static const double swoosh[ATTACK_FRAMES] = {0, 0, 0, 0.7, 1, 0.4, 0};
        p.armWeapon = arm[f];
        p.lean = lean[f];
        p.swoosh = swoosh[f];
        p.legFront = 16;
        p.legBack = -14;
        p.armShield = 75;
        p.bob = f == 4 ? -0.6 : 0;
        break;
    }
    default: { // knocked backwards to the ground, then fading away
        // The fall takes four frames. Squaring t makes it speed up: frame 2 has t = 0.5 but just
        // 22 of the 88 degrees, and at frame 4 the body is down.
        const double t = std::min(1.0, f / 4.0);
        p.fall = -88 * t * t;
        p.armWeapon = 40 + 110 * t;
        p.armShield = 60 + 70 * t;
        p.legFront = 20 * t;
        p.legBack = -5;
        p.lean = -8 * t;
        // Fading starts once the body is down: frame 5 has opacity 0.82, and each further frame
        // takes off another 0.18.
        p.alpha = f <= 4 ? 1 : 1 - (f - 4) / 5.0 * 0.9;
        p.glow = 1 - t;
        break;
    }
    }
    return p;
}

void SoldierArt::registerInto(platform::ClassSpace& space) {
    for (int type = 0; type < TYPES; ++type) {
        for (int state = 0; state < 4; ++state) {
            const std::string name =
                "velmora.modules.soldier.view.Soldier" + std::to_string(type) + "_" + std::to_string(state);
            // type and state are captured by value, because the loop variables are gone if the
            // clip is made later. The frame count and the poses come from the same state, which
            // keeps f in the range that pose expects. Soldier2_1, for example, is type 2 running.
            Symbols::add(space, name, [type, state] {
                return Widgets::frames(frames(state),
                                       [type, state](Pen& pen, int f) { draw(pen, type, pose(state, f)); });
            });
        }
    }
}

} // namespace velmora::res
