/*
 * Builds the clips for the war bar, pause menu, battle report, help page and tip panel out of
 * drawn shapes, text boxes and buttons. The entry point at the end binds a symbol name to each
 * maker function, and a maker assembles a fresh tree of clips and returns its root. Children are
 * added back to front: a screen that dims the battle adds the dimming first, then the panel, then
 * what lies on it. The makers set only starting values and looks. Child names such as "item0",
 * "tab1" or "time" are the handles by which parts can be found later, so they matter as much as
 * the drawing.
 */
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

using Align = TextBox::Align;

// A read-out on the war bar's slate.
TextBox valueText(const std::string& name, const std::string& value, double x, double y, double w) {
    // The box is 26 high, so a caller centres it on a line by passing a y 13 above that line, as
    // the level and the clock do with BAR_MID - 13.
    return TextBox::rimmed(value, 18, 2, 0x11151E).named(name).aligned(Align::Left).at(x, y, w, 26);
}

// A line of ink on a dialog's parchment, in a column of such lines.
TextBox inkLine(const std::string& text, double x, double y, double w) {
    // Also 26 high: the pause rows centred on 230 and 294 pass 217 and 281.
    return TextBox::boldText(text, 18).aligned(Align::Left).at(x, y, w, 26);
}

// A wide command button at the foot of a dialog: a label beside an icon.
ButtonDesign commandButton(const std::string& label, uint32_t color, double width, double labelX, double iconX,
                           std::function<void(Pen&, ButtonLook)> icon) {
    // Height and letter size are fixed here so that buttons in a row match. labelX and iconX are
    // both offsets from the button's centre and need opposite signs, or the icon lands on the
    // label.
    ButtonDesign b = ButtonDesign::labelled(label, color, width, 50, 18);
    b.labelOffsetX = labelX;
    b.icon = Widgets::iconAt(iconX, std::move(icon));
    return b;
}

// --- war bar ------------------------------------------------------------------------------

// Where the war bar's pieces sit (stage coordinates). The tutorial points at the spell tiles.
constexpr double BAR_TOP = 546;
// The bar's centre line, 28 below BAR_TOP. The wells are placed to share it: a 48 high well starts
// at BAR_TOP + 4 and a 36 high one at BAR_TOP + 10, and both centre on 574.
constexpr double BAR_MID = 574;
// The centre of the first tile, not its left edge. The well behind the tiles starts 34 further
// left, at 133.
constexpr double TILE_X0 = 167;
// Centre to centre: tiles are 54 wide, which leaves 8 between them. The well's width of three
// steps plus 68 fits four tiles, so another tile count needs another width there.
constexpr double TILE_STEP = 62;
// The wells right of the tiles: the level, the share of orders, the clock.
constexpr double LEVEL_WELL_X = 426;
constexpr double SHARE_WELL_X = 510;
// The wells run on with gaps of 4: the level ends at 506, the share at 582, and the clock at 710,
// short of the logo button centred on 750. Widening one means moving those after it.
constexpr double CLOCK_WELL_X = 586;

// The cast sign of a tile: frame 1 no casts left (drained icon behind a dark veil), frame 10
// casts left (the icon in colour); the frames between fill the veil away like a clock hand.
ClipPtr makeCastSign(int spell) {
    // The drawing function counts from 0 while the clip's frames count from 1, hence f.
    auto cd = Widgets::frames(10, [spell](Pen& pen, int index) {
        const int f = index + 1;
        const bool lit = f == 10;
        SpellArt::icon(pen, spell, 34, lit);
        if (f < 10) {
            // Frame 1 gives 1.0, a full turn of veil; frame 4 gives 1 - 3/9, a wedge of 240
            // degrees; frame 9 gives 1/9, or 40 degrees. The edge at -90 stays put and the other
            // one moves back towards it.
            const double left = 1.0 - (f - 1) / 9.0; // share of the veil still covering
            pen.wedge(0, 0, 21, -90, -90 + 360 * left, Style::flat(0x0B0F18, 0.55));
        }
    });
    cd->setName("cd");
    // Rests on the lit frame until something moves it.
    cd->gotoAndStop(10);
    // The sign lies on top of the tile's button, so it must let the pointer through for the button
    // to feel it.
    cd->setMouseEnabled(false);
    return cd;
}

// The index serves as the item's name, its place in the row and the spell whose icon it shows, so
// the three cannot drift apart. Item 2, for example, is centred at 167 + 62 * 2 = 291.
ClipPtr makeSpellItem(int k) {
    auto item = Widgets::container("item" + std::to_string(k), TILE_X0 + TILE_STEP * k, BAR_MID);
    ButtonDesign face;
    face.width = 54;
    face.height = 46;
    face.color = Palette::SLATE_LIGHT;
    face.selectLook = ButtonDesign::SelectLook::Ring;
    item->addChild(Widgets::button("bg", 0, 0, face));
    item->addChild(makeCastSign(k));
    item->addChild(
        Widgets::decor([](Pen& pen) { pen.circle(19, 14, 10, Style::outlined(0x11151E, Palette::GOLD_DARK, 1.5)); }));
    // The box from (5, 5), 28 by 18, has its centre at (19, 14), the centre of the disc drawn just
    // before. Move the two together.
    Widgets::caption(*item, TextBox::rimmed("0", 13, 1.5, 0x000000).named("counts").at(5, 5, 28, 18));
    return item;
}

// The share of each order: four small choices, two by two, the one in force lit.
ClipPtr makeShareBar() {
    // Adding 36, half the well's width of 72, puts the origin at the well's centre, so the choices
    // can be placed symmetrically around it.
    auto bar = Widgets::container("shareBar", SHARE_WELL_X + 36, BAR_MID);
    const char* labels[] = {"\u00BC", "\u00BD", "\u00BE", "All"};
    for (int k = 0; k < 4; ++k) {
        // "All" is three letters where the others are a single sign, so it takes a smaller size to
        // fit the 32 wide face.
        ButtonDesign b = ButtonDesign::labelled(labels[k], Palette::BTN_BLUE, 32, 21, k == 3 ? 12 : 16);
        b.selectLook = ButtonDesign::SelectLook::Lit;
        // The remainder picks the column and k < 2 the row: k = 2 goes to (-17, 11.5), lower left.
        // With faces of 32 by 21 this leaves 2 between neighbours, and the block of 66 by 44 stays
        // inside the 72 by 48 well.
        const double x = (k % 2 == 0) ? -17 : 17, y = (k < 2) ? -11.5 : 11.5;
        bar->addChild(Widgets::button("radio" + std::to_string(k), x, y, b));
    }
    return bar;
}

void clockIcon(Pen& pen, double x, double y) {
    pen.circle(x, y, 10, Style::outlined(0xFFFFFF, 0x11151E, 1.5));
    pen.line(x, y, x, y - 6, 1.8, 0x11151E);
    pen.line(x, y, x + 4.5, y + 2, 1.8, 0x11151E);
}

ClipPtr makeWarBar() {
    auto view = std::make_shared<MovieClip>();
    // The bar's plain body, apart: on a screen wider than the stage it is drawn across it.
    view->addChild(Widgets::clip("barFill", 0, 0, [](Pen& pen) {
        pen.rect(0, BAR_TOP - 4, 800, 4, Style::flat(0x000000, 0.25));
        // Starts 10 left of the stage and ends 10 right of it, so most of the rounding at the ends
        // falls outside the 800 wide view.
        pen.roundRect(-10, BAR_TOP, 820, 70, 14, Style::outlined(Palette::SLATE, 0x0C1018, 2));
        pen.rect(0, BAR_TOP + 2, 800, 2, Style::flat(Palette::GOLD_DARK, 0.9));
        pen.rect(0, BAR_TOP + 5, 800, 8, Style::flat(0xFFFFFF, 0.06));
    }));
    view->addChild(Widgets::clip([](Pen& pen) {
        // Wells behind the tiles and the read-outs.
        pen.roundRect(TILE_X0 - 34, BAR_TOP + 4, TILE_STEP * 3 + 68, 48, 12, Style::flat(0x000000, 0.28));
        pen.roundRect(LEVEL_WELL_X, BAR_TOP + 10, 80, 36, 10, Style::flat(0x000000, 0.28));
        pen.roundRect(SHARE_WELL_X, BAR_TOP + 4, 72, 48, 10, Style::flat(0x000000, 0.28));
        pen.roundRect(CLOCK_WELL_X, BAR_TOP + 10, 124, 36, 10, Style::flat(0x000000, 0.28));
        clockIcon(pen, CLOCK_WELL_X + 16, BAR_MID);
    }));
    view->addChild(Widgets::roundButton("pause", 34, BAR_MID, 21, Palette::BTN_ORANGE,
                                        [](Pen& pen, ButtonLook) { Widgets::iconPause(pen, 24); }));
    view->addChild(Widgets::roundButton("help", 86, BAR_MID, 21, Palette::BTN_BLUE,
                                        [](Pen& pen, ButtonLook) { Widgets::iconHelp(pen, 26); }));
    auto tile = Widgets::container("spellTile");
    for (int k = 0; k < SpellArt::COUNT; ++k) tile->addChild(makeSpellItem(k));
    view->addChild(tile);
    // Borrows the read-out's look, then shrinks and tints it so that the word stands back behind
    // the figure beside it.
    TextBox cap = valueText("", "Level", LEVEL_WELL_X + 6, BAR_MID - 9, 46);
    cap.size = 13;
    cap.color = Palette::GOLD_LIGHT;
    Widgets::caption(*view, cap);
    Widgets::caption(*view, valueText("num", "1", LEVEL_WELL_X + 49, BAR_MID - 13, 30));
    view->addChild(makeShareBar());
    // The clock sign reaches 26 into the well, so the text starts at 28; its 96 then end exactly
    // at the well's right edge.
    Widgets::caption(*view, valueText("time", "00:00:00", CLOCK_WELL_X + 28, BAR_MID - 13, 96));
    view->addChild(Widgets::logoButton(750, BAR_MID, true));
    return view;
}

// --- pause --------------------------------------------------------------------------------

ClipPtr makeSwitch(const std::string& name, double x, double y) {
    // The tab number is the state it stands for: tab0 is off, tab1 is on.
    auto bar = Widgets::container(name, x, y);
    ButtonDesign off = ButtonDesign::labelled("Off", Palette::BTN_RED, 84, 40, 18);
    off.selectLook = ButtonDesign::SelectLook::Lit;
    bar->addChild(Widgets::button("tab0", -46, 0, off));
    // relabelled copies the whole design, including the select look set above, so that look has to
    // be set before this line.
    bar->addChild(Widgets::button("tab1", 46, 0, off.relabelled("On", Palette::BTN_GREEN)));
    return bar;
}

// A setting's sign on the pause panel: its icon in a slate disc.
void settingBadge(Pen& pen, double y, const std::function<void(Pen&)>& icon) {
    // The shift lets the icon draw around its own origin. Without the restore, the second badge
    // would be shifted on top of the first one's offset.
    pen.save();
    pen.translate(262, y);
    pen.circle(0, 0, 19, Style::outlined(Palette::SLATE_LIGHT, 2));
    icon(pen);
    pen.restore();
}

ClipPtr makePause() {
    auto view = std::make_shared<MovieClip>();
    Widgets::dim(*view, 0.55);
    view->addChild(Widgets::clip("bg", 0, 0, [](Pen& pen) {
        Widgets::panel(pen, 180, 118, 440, 362);
        pen.roundRect(212, 196, 376, 132, 12, Style::flat(Palette::PARCHMENT_DARK, 0.6));
        settingBadge(pen, 230, [](Pen& p) { Widgets::iconSpeaker(p, 26, false); });
        settingBadge(pen, 294, [](Pen& p) { Widgets::iconNote(p, 26, false); });
    }));
    Widgets::titleRibbon(*view, "Paused", 400, 122, 230);
    // A row is made of three pieces with separate coordinates: the badge, this text and the
    // switch. Moving a row means changing all three.
    Widgets::caption(*view, inkLine("Sound", 290, 217, 110));
    Widgets::caption(*view, inkLine("Music", 290, 281, 110));
    view->addChild(makeSwitch("soundTab", 492, 230));
    view->addChild(makeSwitch("musicTab", 492, 294));

    // The three buttons are 124 wide and 138 apart, so they span 200 to 600 and leave 20 to either
    // edge of the panel.
    view->addChild(Widgets::button("quitBtn", 262, 410,
                                   commandButton("Quit", Palette::BTN_RED, 124, 12, -40,
                                                 [](Pen& pen, ButtonLook) { Widgets::iconMenu(pen, 22); })));
    view->addChild(Widgets::button("restartBtn", 400, 410,
                                   commandButton("Restart", Palette::BTN_BLUE, 124, 16, -40,
                                                 [](Pen& pen, ButtonLook) { Widgets::iconRestart(pen, 24); })));
    view->addChild(Widgets::button("resumeBtn", 538, 410,
                                   commandButton("Resume", Palette::BTN_GREEN, 124, 14, -40,
                                                 [](Pen& pen, ButtonLook) { Widgets::iconPlay(pen, 22); })));
    return view;
}

// --- result -------------------------------------------------------------------------------

ClipPtr makeStarItem(int i, double x, double y, double r) {
    // Two stars lie on one spot: the item's own frame draws the plain one with its shadow, and the
    // child "star" covers it with the glowing one. Hiding the child uncovers the plain star, so no
    // redraw is needed.
    auto item = Widgets::container("item" + std::to_string(i), x, y);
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

// The report's title: a gold ribbon with laurels and "Victory!" for a won battle, an ashen red
// one with "Defeat" for a lost one. The screen shows the one that fits.
ClipPtr makeOutcomeBanner(const std::string& name, bool won) {
    auto banner = Widgets::container(name);
    const uint32_t color = won ? Palette::GOLD_DARK : 0x7A2A22;
    banner->addChild(Widgets::decor([won, color](Pen& pen) {
        Widgets::ribbon(pen, 400, 100, 280, color);
        for (double side : {-1.0, 1.0}) {
            // Gives 282 on the left and 518 on the right. Subtracting a multiple of side moves
            // towards the middle on both ends, so the left leaves stand at 282, 289 and 296, each
            // 5 lower than the last.
            const double x = 400 + side * 118;
            if (won) {
                // A sprig of laurel at each end of the band.
                for (int leaf = 0; leaf < 3; ++leaf)
                    pen.ellipse(x - side * leaf * 7, 92 + leaf * 5, 4, 7,
                                Style::outlined(0x6FB04A, 0x2F5A1E, 1));
            } else {
                // A smoking ember at each end.
                pen.circle(x, 100, 5, Style::outlined(Palette::ENEMY, Palette::ENEMY_DARK, 1.2));
                pen.circle(x - side * 2, 92, 3, Style::flat(0x5A5A5A, 0.6));
            }
        }
    }));
    const uint32_t rim = won ? Palette::outlineOf(Palette::GOLD_DARK) : 0x2A0E0A;
    const uint32_t ink = won ? Palette::GOLD_LIGHT : 0xF0D2C8;
    Widgets::caption(*banner,
                     TextBox::boldText(won ? "Victory!" : "Defeat", 30, ink).rim(2.5, rim).at(260, 78, 280, 40));
    Widgets::ignorePointer(*banner);
    return banner;
}

// Under the report and clear of the war bar: the medal the battle opened, hidden until one is.
ClipPtr makeMedalPlaque() {
    // Above the panel's ribbon: the panel's foot holds the replay button.
    auto plaque = Widgets::container("medal", 400, 42);
    // Drawn around the plaque's origin at (400, 42), the box covers 190 to 610 across, the same as
    // the report's panel, and ends well above that panel's top at 96.
    plaque->addChild(Widgets::decor([](Pen& pen) {
        pen.roundRect(-206, -18, 412, 42, 12, Style::flat(0x000000, 0.25));
        pen.roundRect(-210, -21, 420, 42, 12, Style::outlined(Palette::PARCHMENT, Palette::GOLD_DARK, 2.5));
        pen.roundRect(-182, -19, 6, 11, 2, Style::flat(Palette::PLAYER));
        pen.roundRect(-173, -19, 6, 11, 2, Style::flat(Palette::BTN_RED));
        pen.circle(-175, 3, 13, Style::outlined(Palette::GOLD, Palette::GOLD_DARK, 2));
        Widgets::starShape(pen, -175, 3, 7, true);
    }));
    plaque->addChild(Widgets::text(
        TextBox::boldText("New medal: MEDAL", 14, Palette::INK).named("title").aligned(Align::Left).at(-150, -19, 350, 19)));
    TextBox des = TextBox::boldText("", 11, Palette::INK).named("des").aligned(Align::Left).at(-150, 0, 354, 17);
    // boldText turns the weight on; the description wants the rest of that style but lighter than
    // the title.
    des.bold = false;
    plaque->addChild(Widgets::text(des));
    Widgets::ignorePointer(*plaque);
    plaque->setVisible(false);
    return plaque;
}

ClipPtr makeResult() {
    auto view = std::make_shared<MovieClip>();
    Widgets::dim(*view, 0.5);
    view->addChild(Widgets::decor([](Pen& pen) {
        // The foot comes to 96 + 438 = 534, which is 12 above the war bar's top.
        Widgets::panel(pen, 190, 96, 420, 438);
        pen.roundRect(236, 270, 328, 104, 12, Style::flat(Palette::PARCHMENT_DARK, 0.6));
    }));
    // Both banners take the same place and neither is hidden here, so the choice between them is
    // made after the screen is built.
    view->addChild(makeOutcomeBanner("victory", true));
    view->addChild(makeOutcomeBanner("defeat", false));
    auto rate = Widgets::container("rate", 400, 196);
    rate->addChild(makeStarItem(0, -84, 12, 30));
    // The middle star is larger and 18 higher than its neighbours, which makes an arch.
    rate->addChild(makeStarItem(1, 0, -6, 40));
    rate->addChild(makeStarItem(2, 84, 12, 30));
    view->addChild(rate);
    Widgets::caption(*view, inkLine("Time", 258, 286, 120));
    Widgets::caption(*view, inkLine("Score", 258, 330, 120));
    // The figures the report fills in.
    auto figure = [](const std::string& name, const std::string& value, double y) {
        // Right aligned to x = 544, so figures of different lengths end on one line, 20 inside the
        // darker field. The box is taller than the label's, hence a y 3 above it.
        return TextBox::boldText(value, 22, Palette::PLAYER_DARK).named(name).aligned(Align::Right).at(364, y, 180, 30);
    };
    view->addChild(Widgets::text(figure("time", "00:00:00", 283)));
    view->addChild(Widgets::text(figure("score", "0", 327)));

    auto menu = Widgets::container("menu");
    menu->addChild(Widgets::button("tab0", 272, 430,
                                   commandButton("Levels", Palette::BTN_ORANGE, 118, 12, -38,
                                                 [](Pen& pen, ButtonLook) { Widgets::iconMenu(pen, 22); })));
    menu->addChild(Widgets::button("tab1", 400, 430,
                                   commandButton("Retry", Palette::BTN_BLUE, 118, 12, -36,
                                                 [](Pen& pen, ButtonLook) { Widgets::iconRestart(pen, 24); })));
    // Mirrored against the other two: the label moves left and the arrow stands right of it, on
    // the side it points to.
    menu->addChild(Widgets::button("tab2", 528, 430,
                                   commandButton("Next", Palette::BTN_GREEN, 118, -10, 36,
                                                 [](Pen& pen, ButtonLook) { Widgets::iconArrow(pen, 24, true); })));
    view->addChild(menu);
    // Keeps the battle just played as a replay file.
    view->addChild(Widgets::button("replayBtn", 400, 486,
                                   commandButton("Save replay", Palette::BTN_BLUE, 176, 12, -62,
                                                 [](Pen& pen, ButtonLook) { Widgets::iconPlay(pen, 18); })));
    view->addChild(makeMedalPlaque());
    return view;
}

// --- help ---------------------------------------------------------------------------------

ClipPtr makeHelpItem(int i, double x, double y) {
    auto item = Widgets::container("item" + std::to_string(i), x, y);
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
    Widgets::dim(*view, 0.55);
    // From 20 with a height of BAR_TOP - 28, the panel ends at 538, 8 above the bar, and follows
    // BAR_TOP if that changes.
    view->addChild(Widgets::clip("bg", 0, 0, [](Pen& pen) {
        // Wholly above the war bar, so nothing of the bar shows half covered below it.
        Widgets::panel(pen, 112, 20, 576, BAR_TOP - 28);
    }));
    Widgets::titleRibbon(*view, "How to Play", 400, 24, 280);
    Widgets::caption(*view, TextBox::boldText("Point at a picture to read about it.", 14).at(150, 56, 500, 22));
    auto tile = Widgets::container("helpTile");
    // Columns come from the remainder and rows from whole-number division, so i must stay an
    // integer: card 4 lands at (400, 338). Cards are 166 square, which leaves 4 between columns
    // and 6 between rows, where the 3 deep shadow falls.
    for (int i = 0; i < 6; ++i) tile->addChild(makeHelpItem(i, 230 + 170 * (i % 3), 166 + 172 * (i / 3)));
    tile->addChild(Widgets::stepper(400, 448));
    view->addChild(tile);
    view->addChild(Widgets::backButton(218, 494));
    return view;
}

// --- tip panel ----------------------------------------------------------------------------

ClipPtr makeTip() {
    auto view = std::make_shared<MovieClip>();
    // The pointer reaches from the panel's edge towards the mouse; the panel mirrors it as needed.
    auto pointer = Widgets::clip("tip", 0, 0, [](Pen& pen) {
        pen.poly({{-3, -8}, {12, 10}, {-3, 6}}, Style::outlined(Palette::PARCHMENT, Palette::FRAME_WOOD, 1.5));
    });
    // Added before the body, so the body covers its base and only the corner around (-3, -8)
    // sticks out.
    view->addChild(pointer);
    // Drawn from its top left corner, unlike the centred pieces above. The text box of 210 by 50
    // keeps 5 clear on each side, so the two sizes belong together.
    auto bg = Widgets::clip("bg", 0, 0, [](Pen& pen) {
        pen.roundRect(0, 0, 220, 60, 8, Style::outlined(Palette::PARCHMENT, Palette::FRAME_WOOD, 1.5));
        pen.rect(3, 3, 214, 8, Style::flat(0xFFFFFF, 0.35));
    });
    view->addChild(bg);
    TextBox content;
    content.size = 14;
    view->addChild(
        Widgets::text(content.named("contentField").markup().wrapping().aligned(Align::Left).at(5, 5, 210, 50)));
    // The tip floats near the mouse; if it caught the pointer, it would take the hover away from
    // whatever it describes.
    Widgets::ignorePointer(*view);
    return view;
}

} // namespace

void BattleScreensArt::registerInto(platform::ClassSpace& space) {
    // Symbols are found by these strings, so a renamed one still compiles and fails only when it
    // is looked up. The makers are handed over as functions, not as finished clips.
    Symbols::add(space, "velmora.modules.warBar.res.WarBar", makeWarBar);
    Symbols::add(space, "velmora.modules.pause.res.Pause", makePause);
    Symbols::add(space, "velmora.modules.ui.report.view.ResultView", makeResult);
    Symbols::add(space, "velmora.modules.help.res.Help", makeHelp);
    Symbols::add(space, "game.modules.tips.res.GenericTip", makeTip);
}

} // namespace velmora::res
