#include "res/art/BattleScreensArt.hpp"

#include <cmath>
#include <string>

#include "res/art/SpellArt.hpp"
#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using platform::MovieClip;
using ClipPtr = std::shared_ptr<MovieClip>;

namespace {


ClipPtr container(const std::string& name, double x = 0, double y = 0) {
    auto mc = std::make_shared<MovieClip>();
    mc->setName(name);
    mc->setX(x);
    mc->setY(y);
    return mc;
}

ClipPtr decor(const std::function<void(Pen&)>& draw) {
    auto mc = Widgets::clip(draw);
    mc->setMouseEnabled(false);
    return mc;
}

TextBox valueText(const std::string& name, const std::string& value, double x, double y, double w,
                   platform::TextFormat::Align align = platform::TextFormat::Align::Left) {
    TextBox t;
    t.name = name;
    t.text = value;
    t.size = 18;
    t.bold = true;
    t.color = 0xFFFFFF;
    t.outline = 2;
    t.outlineColor = 0x11151E;
    t.align = align;
    t.x = x;
    t.y = y;
    t.width = w;
    t.height = 26;
    return t;
}

// --- war bar ------------------------------------------------------------------------------

// Where the war bar's pieces sit (stage coordinates). The tutorial points at the spell tiles.
constexpr double BAR_TOP = 546;
constexpr double BAR_MID = 574;
constexpr double TILE_X0 = 167;
constexpr double TILE_STEP = 62;

// The cast sign of a tile: frame 1 no casts left (drained icon behind a dark veil), frame 10
// casts left (the icon in colour); the frames between fill the veil away like a clock hand.
ClipPtr makeCastSign(int spell) {
    auto cd = container("cd");
    for (int f = 1; f <= 10; ++f) {
        cd->addFrame([&](platform::Graphics& g) {
            Pen pen(g);
            const bool lit = f == 10;
            SpellArt::icon(pen, spell, 34, lit);
            if (f < 10) {
                const double left = 1.0 - (f - 1) / 9.0; // share of the veil still covering
                pen.wedge(0, 0, 21, -90, -90 + 360 * left, Style::flat(0x0B0F18, 0.55));
            }
        });
    }
    cd->gotoAndStop(10);
    cd->setMouseEnabled(false);
    return cd;
}

ClipPtr makeSpellItem(int k) {
    auto item = container("item" + std::to_string(k), TILE_X0 + TILE_STEP * k, BAR_MID);
    ButtonDesign face;
    face.width = 54;
    face.height = 46;
    face.color = Palette::SLATE_LIGHT;
    face.selectLook = ButtonDesign::SelectLook::Ring;
    item->addChild(Widgets::button("bg", 0, 0, face));
    item->addChild(makeCastSign(k));
    item->addChild(decor([](Pen& pen) { pen.circle(19, 14, 10, Style::outlined(0x11151E, Palette::GOLD_DARK, 1.5)); }));
    TextBox c;
    c.name = "counts";
    c.text = "0";
    c.size = 13;
    c.bold = true;
    c.color = 0xFFFFFF;
    c.outline = 1.5;
    c.outlineColor = 0x000000;
    c.x = 5;
    c.y = 5;
    c.width = 28;
    c.height = 18;
    auto counts = Widgets::text(c);
    counts->setMouseEnabled(false);
    item->addChild(counts);
    return item;
}

void clockIcon(Pen& pen, double x, double y) {
    pen.circle(x, y, 10, Style::outlined(0xFFFFFF, 0x11151E, 1.5));
    pen.line(x, y, x, y - 6, 1.8, 0x11151E);
    pen.line(x, y, x + 4.5, y + 2, 1.8, 0x11151E);
}

ClipPtr makeWarBar() {
    auto view = std::make_shared<MovieClip>();
    view->addChild(Widgets::clip([](Pen& pen) {
        pen.rect(0, BAR_TOP - 4, 800, 4, Style::flat(0x000000, 0.25));
        pen.roundRect(-10, BAR_TOP, 820, 70, 14, Style::outlined(Palette::SLATE, 0x0C1018, 2));
        pen.rect(0, BAR_TOP + 2, 800, 2, Style::flat(Palette::GOLD_DARK, 0.9));
        pen.rect(0, BAR_TOP + 5, 800, 8, Style::flat(0xFFFFFF, 0.06));
        // Wells behind the tiles and the read-outs.
        pen.roundRect(TILE_X0 - 34, BAR_TOP + 4, TILE_STEP * 3 + 68, 48, 12, Style::flat(0x000000, 0.28));
        pen.roundRect(448, BAR_TOP + 10, 104, 36, 10, Style::flat(0x000000, 0.28));
        pen.roundRect(566, BAR_TOP + 10, 134, 36, 10, Style::flat(0x000000, 0.28));
        clockIcon(pen, 586, BAR_MID);
    }));
    view->addChild(Widgets::roundButton("pause", 34, BAR_MID, 21, Palette::BTN_ORANGE,
                                        [](Pen& pen, ButtonLook) { Widgets::iconPause(pen, 24); }));
    view->addChild(Widgets::roundButton("help", 86, BAR_MID, 21, Palette::BTN_BLUE,
                                        [](Pen& pen, ButtonLook) { Widgets::iconHelp(pen, 26); }));
    auto tile = container("spellTile");
    for (int k = 0; k < SpellArt::COUNT; ++k) tile->addChild(makeSpellItem(k));
    view->addChild(tile);
    TextBox cap = valueText("", "Level", 454, BAR_MID - 11, 56);
    cap.size = 14;
    cap.color = Palette::GOLD_LIGHT;
    cap.y = BAR_MID - 9;
    Widgets::caption(*view, cap);
    auto num = Widgets::text(valueText("num", "1", 506, BAR_MID - 13, 40));
    num->setMouseEnabled(false);
    view->addChild(num);
    auto time = Widgets::text(valueText("time", "00:00:00", 600, BAR_MID - 13, 96));
    time->setMouseEnabled(false);
    view->addChild(time);
    view->addChild(Widgets::logoButton(750, BAR_MID, true));
    return view;
}

// --- pause --------------------------------------------------------------------------------

ClipPtr makeSwitch(const std::string& name, double x, double y) {
    auto bar = container(name, x, y);
    ButtonDesign off;
    off.width = 84;
    off.height = 40;
    off.color = Palette::BTN_RED;
    off.label = "Off";
    off.labelSize = 18;
    off.selectLook = ButtonDesign::SelectLook::Gold;
    ButtonDesign on = off;
    on.color = Palette::BTN_GREEN;
    on.label = "On";
    bar->addChild(Widgets::button("tab0", -46, 0, off));
    bar->addChild(Widgets::button("tab1", 46, 0, on));
    return bar;
}

ClipPtr makePause() {
    auto view = std::make_shared<MovieClip>();
    view->addChild(Widgets::clip("bg", 0, 0, [](Pen& pen) {
        Widgets::backdrop(pen, 0.55);
        Widgets::panel(pen, 180, 118, 440, 362);
        pen.roundRect(212, 196, 376, 132, 12, Style::flat(Palette::PARCHMENT_DARK, 0.6));
        pen.save();
        pen.translate(262, 230);
        pen.circle(0, 0, 19, Style::outlined(Palette::SLATE_LIGHT, 2));
        Widgets::iconSpeaker(pen, 26, false);
        pen.restore();
        pen.save();
        pen.translate(262, 294);
        pen.circle(0, 0, 19, Style::outlined(Palette::SLATE_LIGHT, 2));
        Widgets::iconNote(pen, 26, false);
        pen.restore();
    }));
    Widgets::titleRibbon(*view, "Paused", 400, 122, 230);
    TextBox cap;
    cap.size = 18;
    cap.bold = true;
    cap.color = Palette::INK;
    cap.align = platform::TextFormat::Align::Left;
    cap.width = 110;
    cap.height = 26;
    cap.x = 290;
    cap.text = "Sound";
    cap.y = 217;
    Widgets::caption(*view, cap);
    cap.text = "Music";
    cap.y = 281;
    Widgets::caption(*view, cap);
    view->addChild(makeSwitch("soundTab", 492, 230));
    view->addChild(makeSwitch("musicTab", 492, 294));

    ButtonDesign b;
    b.width = 124;
    b.height = 50;
    b.labelSize = 18;
    b.labelOffsetX = 12;
    auto withIcon = [](std::function<void(Pen&)> icon) {
        return [icon = std::move(icon)](Pen& pen, ButtonLook) {
            pen.save();
            pen.translate(-40, 0);
            icon(pen);
            pen.restore();
        };
    };
    ButtonDesign quit = b;
    quit.color = Palette::BTN_RED;
    quit.label = "Quit";
    quit.icon = withIcon([](Pen& pen) { Widgets::iconMenu(pen, 22); });
    view->addChild(Widgets::button("quitBtn", 262, 410, quit));
    ButtonDesign restart = b;
    restart.color = Palette::BTN_BLUE;
    restart.label = "Restart";
    restart.labelOffsetX = 16;
    restart.icon = withIcon([](Pen& pen) { Widgets::iconRestart(pen, 24); });
    view->addChild(Widgets::button("restartBtn", 400, 410, restart));
    ButtonDesign resume = b;
    resume.color = Palette::BTN_GREEN;
    resume.label = "Resume";
    resume.labelOffsetX = 14;
    resume.icon = withIcon([](Pen& pen) { Widgets::iconPlay(pen, 22); });
    view->addChild(Widgets::button("resumeBtn", 538, 410, resume));
    return view;
}

// --- result -------------------------------------------------------------------------------

ClipPtr makeStarItem(int i, double x, double y, double r) {
    auto item = container("item" + std::to_string(i), x, y);
    item->addFrame([r](platform::Graphics& g) {
        Pen pen(g);
        pen.circle(0, 2, r + 8, Style::flat(0x000000, 0.12));
        Widgets::starShape(pen, 0, 0, r, false);
    });
    auto star = Widgets::clip("star", 0, 0, [r](Pen& pen) {
        pen.glow(0, 0, r * 1.5, Palette::GOLD_LIGHT, 0.5);
        Widgets::starShape(pen, 0, 0, r, true);
    });
    star->setMouseEnabled(false);
    item->addChild(star);
    return item;
}

ClipPtr makeResult() {
    auto view = std::make_shared<MovieClip>();
    view->addChild(decor([](Pen& pen) {
        Widgets::backdrop(pen, 0.5);
        Widgets::panel(pen, 190, 96, 420, 398);
        pen.roundRect(236, 270, 328, 104, 12, Style::flat(Palette::PARCHMENT_DARK, 0.6));
    }));
    Widgets::titleRibbon(*view, "Battle Report", 400, 100, 280);
    auto rate = container("rate", 400, 196);
    rate->addChild(makeStarItem(0, -84, 12, 30));
    rate->addChild(makeStarItem(1, 0, -6, 40));
    rate->addChild(makeStarItem(2, 84, 12, 30));
    view->addChild(rate);
    TextBox cap;
    cap.size = 18;
    cap.bold = true;
    cap.color = Palette::INK;
    cap.align = platform::TextFormat::Align::Left;
    cap.width = 120;
    cap.height = 26;
    cap.x = 258;
    cap.text = "Time";
    cap.y = 286;
    Widgets::caption(*view, cap);
    cap.text = "Score";
    cap.y = 330;
    Widgets::caption(*view, cap);
    TextBox val;
    val.size = 22;
    val.bold = true;
    val.color = Palette::PLAYER_DARK;
    val.align = platform::TextFormat::Align::Right;
    val.width = 180;
    val.height = 30;
    val.x = 364;
    val.name = "time";
    val.text = "00:00:00";
    val.y = 283;
    view->addChild(Widgets::text(val));
    val.name = "score";
    val.text = "0";
    val.y = 327;
    view->addChild(Widgets::text(val));

    auto menu = container("menu");
    ButtonDesign b;
    b.width = 118;
    b.height = 50;
    b.labelSize = 18;
    b.labelOffsetX = 12;
    auto withIcon = [](std::function<void(Pen&)> icon, double at) {
        return [icon = std::move(icon), at](Pen& pen, ButtonLook) {
            pen.save();
            pen.translate(at, 0);
            icon(pen);
            pen.restore();
        };
    };
    ButtonDesign levels = b;
    levels.color = Palette::BTN_ORANGE;
    levels.label = "Levels";
    levels.icon = withIcon([](Pen& pen) { Widgets::iconMenu(pen, 22); }, -38);
    menu->addChild(Widgets::button("tab0", 272, 430, levels));
    ButtonDesign again = b;
    again.color = Palette::BTN_BLUE;
    again.label = "Retry";
    again.icon = withIcon([](Pen& pen) { Widgets::iconRestart(pen, 24); }, -36);
    menu->addChild(Widgets::button("tab1", 400, 430, again));
    ButtonDesign next = b;
    next.color = Palette::BTN_GREEN;
    next.label = "Next";
    next.labelOffsetX = -10;
    next.icon = withIcon([](Pen& pen) { Widgets::iconArrow(pen, 24, true); }, 36);
    menu->addChild(Widgets::button("tab2", 528, 430, next));
    view->addChild(menu);
    return view;
}

// --- help ---------------------------------------------------------------------------------

ClipPtr makeHelpItem(int i, double x, double y) {
    auto item = container("item" + std::to_string(i), x, y);
    item->addFrame([](platform::Graphics& g) {
        Pen pen(g);
        pen.roundRect(-83, -80, 166, 166, 12, Style::flat(0x000000, 0.25));
        pen.roundRect(-83, -83, 166, 166, 12, Style::outlined(Palette::FRAME_WOOD, 0x3B2412, 2));
        pen.roundRect(-77, -77, 154, 154, 8, Style::flat(Palette::PARCHMENT_DARK));
    });
    return item;
}

ClipPtr makeHelp() {
    auto view = std::make_shared<MovieClip>();
    view->addChild(Widgets::clip("bg", 0, 0, [](Pen& pen) {
        Widgets::backdrop(pen, 0.55);
        Widgets::panel(pen, 112, 28, 576, 548);
    }));
    Widgets::titleRibbon(*view, "How to Play", 400, 32, 280);
    TextBox hint;
    hint.text = "Point at a picture to read about it.";
    hint.size = 14;
    hint.bold = true;
    hint.color = Palette::INK;
    hint.x = 150;
    hint.y = 66;
    hint.width = 500;
    hint.height = 22;
    Widgets::caption(*view, hint);
    auto tile = container("helpTile");
    for (int i = 0; i < 6; ++i) tile->addChild(makeHelpItem(i, 230 + 170 * (i % 3), 184 + 178 * (i / 3)));
    tile->addChild(Widgets::stepper(400, 476));
    view->addChild(tile);
    view->addChild(Widgets::backButton(218, 530));
    return view;
}

// --- tip panel ----------------------------------------------------------------------------

ClipPtr makeTip() {
    auto view = std::make_shared<MovieClip>();
    // The pointer reaches from the panel's edge towards the mouse; the panel mirrors it as needed.
    auto pointer = Widgets::clip("tip", 0, 0, [](Pen& pen) {
        pen.poly({{-3, -8}, {12, 10}, {-3, 6}}, Style::outlined(Palette::PARCHMENT, Palette::FRAME_WOOD, 1.5));
    });
    view->addChild(pointer);
    auto bg = Widgets::clip("bg", 0, 0, [](Pen& pen) {
        pen.roundRect(0, 0, 220, 60, 8, Style::outlined(Palette::PARCHMENT, Palette::FRAME_WOOD, 1.5));
        pen.rect(3, 3, 214, 8, Style::flat(0xFFFFFF, 0.35));
    });
    view->addChild(bg);
    TextBox t;
    t.name = "contentField";
    t.html = true;
    t.wrap = true;
    t.size = 14;
    t.color = Palette::INK;
    t.align = platform::TextFormat::Align::Left;
    t.x = 5;
    t.y = 5;
    t.width = 210;
    t.height = 50;
    view->addChild(Widgets::text(t));
    view->setMouseEnabled(false);
    view->setMouseChildren(false);
    return view;
}

} // namespace

void BattleScreensArt::registerInto(platform::ClassSpace& space) {
    Symbols::add(space, "velmora.modules.warBar.res.WarBar", makeWarBar);
    Symbols::add(space, "velmora.modules.pause.res.Pause", makePause);
    Symbols::add(space, "velmora.modules.ui.report.view.ResultView", makeResult);
    Symbols::add(space, "velmora.modules.help.res.Help", makeHelp);
    Symbols::add(space, "game.modules.tips.res.GenericTip", makeTip);
}

} // namespace velmora::res
