#include "res/art/HarborPartsArt.hpp"

#include <cmath>

#include "res/art/HealthStick.hpp"
#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using platform::MovieClip;
using platform::Point;
using ClipPtr = std::shared_ptr<MovieClip>;

namespace {

constexpr double PI = 3.14159265358979323846;

// --- flags: planted at the front left of every harbor --------------------------------------

constexpr double POLE_X = -36, POLE_FOOT = 16, POLE_TOP = -34;
constexpr int WAVE_FRAMES = 8;

// The cloth's vertical offset at distance d from the pole, in a given frame.
double wave(double d, double len, int frame) {
    const double phase = 2 * PI * frame / WAVE_FRAMES;
    return 2.6 * (d / len) * std::sin(d * 0.28 - phase);
}

// The player's banner: a blue swallowtail with a white star, on a wooden pole with a gold knob.
void playerFlag(Pen& pen, int f) {
    const double x0 = POLE_X + 1.5, top = POLE_TOP + 2, h = 15, len = 26;
    pen.shadow(POLE_X + 2, POLE_FOOT, 7, 2.5);
    pen.capsule(POLE_X, POLE_FOOT, POLE_X, POLE_TOP, 3.2, Style::outlined(Palette::WOOD, 1.2));
    std::vector<Point> cloth;
    const int n = 7;
    for (int i = 0; i <= n; ++i) {
        const double d = len * i / n;
        cloth.push_back({x0 + d, top + wave(d, len, f)});
    }
    cloth.push_back({x0 + len - 7, top + h / 2 + wave(len - 7, len, f) * 0.8}); // the notch
    for (int i = n; i >= 0; --i) {
        const double d = len * i / n;
        cloth.push_back({x0 + d, top + h + wave(d, len, f)});
    }
    pen.poly(cloth, Style::outlined(Palette::PLAYER, Palette::PLAYER_DARK, 1.4));
    // Shade along the lower edge and a highlight along the top.
    std::vector<Point> lit;
    for (int i = 0; i <= n - 1; ++i) {
        const double d = len * i / n;
        lit.push_back({x0 + d + 1, top + 2 + wave(d, len, f)});
    }
    pen.polyline(lit, 2, Palette::PLAYER_LIGHT, 0.8);
    const double sx = x0 + 10, sy = top + h / 2 + wave(10, len, f);
    pen.star(sx, sy, 4.8, 2.2, 5, 0, Style::outlined(0xFFFFFF, Palette::PLAYER_DARK, 0.8));
    pen.shadedCircle(POLE_X, POLE_TOP - 1.5, 2.8, Palette::GOLD, 1);
}

// The opponent's pennant: a long fiery triangle with a dark flame, on an iron pole with a spike.
void enemyFlag(Pen& pen, int f) {
    const double x0 = POLE_X + 1.5, top = POLE_TOP + 1, h = 16, len = 30;
    pen.shadow(POLE_X + 2, POLE_FOOT, 7, 2.5);
    pen.capsule(POLE_X, POLE_FOOT, POLE_X, POLE_TOP + 2, 3.2, Style::outlined(Palette::IRON, 1.2));
    pen.poly({{POLE_X - 2.5, POLE_TOP + 2}, {POLE_X, POLE_TOP - 7}, {POLE_X + 2.5, POLE_TOP + 2}},
             Style::outlined(Palette::STEEL_DARK, 1));
    std::vector<Point> cloth;
    const int n = 7;
    for (int i = 0; i <= n; ++i) {
        const double d = len * i / n;
        const double narrowing = (h / 2) * (d / len);
        cloth.push_back({x0 + d, top + narrowing + wave(d, len, f)});
    }
    for (int i = n; i >= 0; --i) {
        const double d = len * i / n;
        const double narrowing = (h / 2) * (d / len);
        cloth.push_back({x0 + d, top + h - narrowing + wave(d, len, f)});
    }
    pen.poly(cloth, Style::outlined(Palette::ENEMY, Palette::ENEMY_DARK, 1.4));
    std::vector<Point> lit;
    for (int i = 0; i < n; ++i) {
        const double d = len * i / n;
        lit.push_back({x0 + d + 1, top + (h / 2) * (d / len) + 2 + wave(d, len, f)});
    }
    pen.polyline(lit, 2, Palette::ENEMY_LIGHT, 0.8);
    const double ex = x0 + 8, ey = top + h / 2 + 3 + wave(8, len, f);
    pen.smoothPoly({{ex - 3.5, ey}, {ex - 4, ey - 4}, {ex, ey - 9}, {ex + 4, ey - 4}, {ex + 3.5, ey}, {ex, ey + 2},
                    {ex - 3.5, ey}},
                   Style::flat(0x4A1208));
    pen.circle(ex, ey - 2, 1.5, Style::flat(Palette::FIRE_LIGHT));
}

ClipPtr makeFlag(bool player) { return Widgets::frames(WAVE_FRAMES, player ? playerFlag : enemyFlag); }

// --- health bars: a dark track and a stick scaled from its left end --------------------------

ClipPtr makeHealthBar(double w, double h, double border) {
    auto bar = std::make_shared<MovieClip>();
    auto track = Widgets::clip("bg", 0, 0, [&](Pen& pen) {
        pen.roundRect(0, 0, w, h, h / 2, Style::outlined(0x1B1F27, 0x07090C, border));
    });
    track->setMouseEnabled(false);
    bar->addChild(track);
    const double inset = border > 0.8 ? 1 : 0.5;
    auto stick = std::make_shared<HealthStick>(w - 2 * inset, h - 2 * inset);
    stick->setName("stick");
    stick->setX(inset);
    stick->setY(inset);
    stick->setMouseEnabled(false);
    bar->addChild(stick);
    Widgets::ignorePointer(*bar);
    return bar;
}

// --- the garrison count: centred over its origin, readable on any ground ---------------------

ClipPtr makeQuantity() {
    auto mc = std::make_shared<MovieClip>();
    Widgets::caption(*mc, TextBox::rimmed("", 14, 2.5, 0x141A24).named("total").at(-30, -21, 60, 20));
    Widgets::ignorePointer(*mc);
    return mc;
}

// --- speech bubble: grows upward from its anchor, the tail pointing down at the harbor -------

ClipPtr makeBubble() {
    auto mc = std::make_shared<MovieClip>();
    constexpr double BW = 160, BH = 44;
    auto tail = Widgets::clip([](Pen& pen) {
        pen.poly({{-9, -3}, {9, -3}, {-2, 12}}, Style::outlined(0xFFFDF4, Palette::INK, 1.8));
    });
    mc->addChild(tail);
    auto bg = Widgets::clip("bg", 0, 0, [](Pen& pen) {
        pen.roundRect(-BW / 2, -BH, BW, BH, 12, Style::outlined(0xFFFDF4, Palette::INK, 1.8));
        pen.roundRect(-BW / 2 + 5, -BH + 4, BW - 10, 8, 4, Style::flat(0xFFFFFF, 0.9));
    });
    mc->addChild(bg);
    // Hides the tail's top edge where it meets the bubble.
    mc->addChild(Widgets::clip([](Pen& pen) { pen.rect(-7.2, -4.5, 14, 3.2, Style::flat(0xFFFDF4)); }));
    const TextBox content = TextBox::boldText("", 13).named("contentField").markup().wrapping();
    mc->addChild(Widgets::text(content.at(-(BW - 10) / 2, -BH + 4, BW - 10, BH - 8)));
    Widgets::ignorePointer(*mc);
    return mc;
}

} // namespace

void HarborPartsArt::registerInto(platform::ClassSpace& space) {
    Symbols::add(space, "velmora.modules.flag.res.Flag0", [] { return makeFlag(true); });
    Symbols::add(space, "velmora.modules.flag.res.Flag1", [] { return makeFlag(false); });
    Symbols::add(space, "velmora.modules.hpBar.res.HPBar0", [] { return makeHealthBar(46, 7, 1.2); });
    Symbols::add(space, "velmora.modules.hpBar.res.HPBar1", [] { return makeHealthBar(12, 3, 0.6); });
    Symbols::add(space, "velmora.modules.harbor.res.Quantity", makeQuantity);
    Symbols::add(space, "game.modules.bubble.res.Bubble", makeBubble);
}

} // namespace velmora::res
