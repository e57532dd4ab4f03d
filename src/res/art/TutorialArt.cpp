#include "res/art/TutorialArt.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using platform::MovieClip;
using platform::Point;
using platform::Rectangle;

namespace {

constexpr double STAGE_W = 800, STAGE_H = 600;
constexpr uint32_t SHADE_COLOR = 0x0B0F18;
constexpr double SHADE_ALPHA = 0.42;

} // namespace

const TutorialArt::StepLayout& TutorialArt::layout(int step) {
    // Placement: where the guide puts the picture. Target: what the player must press, in stage
    // coordinates. Panel: the hint, in stage coordinates, kept clear of the target.
    static const StepLayout steps[COUNT] = {
        // The castles' targets reach high enough to hold their soldier counts whole.
        {{430, 380}, {160, 166, 140, 146}, {372, 340, 270, 78}, "Click your blue castle to pick up its soldiers."},
        {{230, 270}, {400, 190, 142, 148}, {120, 356, 270, 78}, "Now click the other castle to send half of them!"},
        {{470, 300}, {330, 70, 140, 90}, {492, 78, 250, 78}, "Click open ground to let go of your soldiers."},
        // High enough above the bar for a spell's tip to show between the two.
        {{167, 575}, {131, 548, 254, 49}, {118, 380, 280, 78}, "Choose a spell from the bar below."},
        {{330, 470}, {285, 232, 115, 114}, {205, 386, 250, 78}, "Click the field to cast it on the enemy!"},
    };
    return steps[std::clamp(step, 0, COUNT - 1)];
}

namespace {

Point centreOf(const Rectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The point where the segment from the panel's centre to the target's centre leaves rectangle r.
Point exitPoint(const Rectangle& r, Point from, Point to) {
    // `from` has to lie inside r. t starts at 1, the far end, and shrinks to the first side the
    // segment meets; an axis without movement is skipped, which avoids dividing by zero. In step 0
    // the panel's centre is (507, 379) and the target's (230, 251): the left side gives 0.49 and
    // the top 0.30, so the arrow starts on the top edge near (423, 340).
    const double dx = to.x - from.x, dy = to.y - from.y;
    double t = 1;
    if (dx > 0) t = std::min(t, (r.right() - from.x) / dx);
    if (dx < 0) t = std::min(t, (r.x - from.x) / dx);
    if (dy > 0) t = std::min(t, (r.bottom() - from.y) / dy);
    if (dy < 0) t = std::min(t, (r.y - from.y) / dy);
    return {from.x + dx * t, from.y + dy * t};
}

void arrow(Pen& pen, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Too short to hold an arrow; this also covers two equal points, which have no direction.
    if (len < 12) return;
    const double deg = std::atan2(dy, dx) * 180 / 3.14159265358979323846;
    pen.save();
    // The arrow is drawn along the x axis from 0 to len, so moving to a before turning puts its
    // tail on a and its tip on b.
    pen.translate(a.x, a.y);
    pen.rotate(deg);
    const double head = 16, half = 5;
    pen.poly({{0, -half}, {len - head, -half}, {len - head, -half - 6}, {len, 0}, {len - head, half + 6},
              {len - head, half}, {0, half}},
             Style::outlined(Palette::GOLD_LIGHT, 0x5A3A10, 2));
    pen.rect(2, -half + 1.5, len - head - 2, 2, Style::flat(0xFFFFFF, 0.6));
    pen.restore();
}

std::shared_ptr<MovieClip> makeStep(int n) {
    const auto& s = TutorialArt::layout(n);
    auto mc = std::make_shared<MovieClip>();
    // Everything is drawn in stage coordinates shifted by the placement.
    const double ox = -s.placement.x, oy = -s.placement.y;
    const Rectangle t = s.target, p = s.panel;
    mc->addFrame([&](platform::Graphics& g) {
        Pen pen(g);
        pen.translate(ox, oy);
        // Dim everything but the target.
        const Style dim = Style::flat(SHADE_COLOR, SHADE_ALPHA);
        pen.rect(0, 0, STAGE_W, t.y, dim);
        pen.rect(0, t.bottom(), STAGE_W, STAGE_H - t.bottom(), dim);
        pen.rect(0, t.y, t.x, t.height, dim);
        pen.rect(t.right(), t.y, STAGE_W - t.right(), t.height, dim);
        // The hint and its arrow.
        pen.roundRect(p.x, p.y + 5, p.width, p.height, 14, Style::flat(0x000000, 0.3));
        pen.roundRect(p.x, p.y, p.width, p.height, 14, Style::outlined(Palette::PARCHMENT, Palette::FRAME_WOOD, 2.5));
        pen.roundRect(p.x + 5, p.y + 4, p.width - 10, 10, 6, Style::flat(0xFFFFFF, 0.45));
        pen.circle(p.x + 30, p.y + p.height / 2, 17, Style::outlined(Palette::PLAYER, 2));
        const Point from = centreOf(p), to = centreOf(t);
        const Point start = exitPoint(p, from, to);
        Rectangle grown{t.x - 8, t.y - 8, t.width + 16, t.height + 16};
        const Point end = exitPoint(grown, to, from);
        arrow(pen, start, end);
    });
    Widgets::caption(*mc, TextBox::rimmed(std::to_string(n + 1), 20, 2, Palette::PLAYER_DARK)
                              .at(p.x + 30 - 20 + ox, p.y + p.height / 2 - 13 + oy, 40, 28));
    Widgets::caption(*mc, TextBox::boldText(s.hint, 16)
                              .wrapping()
                              .aligned(TextBox::Align::Left)
                              .at(p.x + 56 + ox, p.y + 14 + oy, p.width - 66, p.height - 20));
    // The highlighted rectangle: its outline marks the only place that takes the pointer.
    auto frame = Widgets::clip("frame", t.x + ox, t.y + oy, [&](Pen& pen) {
        pen.roundRect(0, 0, t.width, t.height, 12, Style::stroke(0x0B0F18, 6, 0.6));
        pen.roundRect(0, 0, t.width, t.height, 12, Style::stroke(Palette::GOLD_LIGHT, 3));
        for (const Point& c : {Point{0, 0}, Point{t.width, 0}, Point{0, t.height}, Point{t.width, t.height}}) {
            pen.circle(c.x + (c.x > 0 ? -6 : 6), c.y + (c.y > 0 ? -6 : 6), 3.5, Style::outlined(Palette::GOLD, 1.2));
        }
    });
    frame->setMouseEnabled(false);
    mc->addChild(frame);
    return mc;
}

} // namespace

void TutorialArt::registerInto(platform::ClassSpace& space) {
    for (int n = 0; n < COUNT; ++n) {
        Symbols::add(space, "velmora.guid.res.Step" + std::to_string(n), [n] { return makeStep(n); });
    }
    // The steps' shade as a flat stage-sized piece, which the guide stretches over the screen
    // beside the stage (a flat fill loses nothing stretched).
    Symbols::add(space, "velmora.guid.res.StepShade", [] {
        return Widgets::clip([](Pen& pen) { pen.rect(0, 0, STAGE_W, STAGE_H, Style::flat(SHADE_COLOR, SHADE_ALPHA)); });
    });
}

} // namespace velmora::res
