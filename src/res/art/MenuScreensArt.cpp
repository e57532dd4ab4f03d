/*
 * Builds the display trees of the menu screens and registers their makers by symbol name. A maker
 * creates a new root clip, then adds backdrop, panel, captions, buttons and containers from back
 * to front, so the order of addChild calls decides what covers what. Positions inside a container
 * count from its origin, not from the screen's corner. Children's names such as "item0", "tab1" or
 * "sceRate" are the handles for filling in texts and switching parts, so renaming one also affects
 * the code that looks it up. ButtonDesign values carry the look of the buttons and are copied to
 * make matching pairs.
 */
#include "res/art/MenuScreensArt.hpp"

#include <string>

#include "res/art/Symbols.hpp"
#include "res/art/Widgets.hpp"

namespace velmora::res {

using platform::MovieClip;
using ClipPtr = std::shared_ptr<MovieClip>;

namespace {

using Align = TextBox::Align;

// Text over a profile slot's wooden face.
constexpr uint32_t WOOD_RIM = 0x3B2412;

// The label moves 18 to the right to make room for an icon on a shaded disc. Centred at -92 with a
// radius of 19, the disc starts at -111, inside the face's left edge at -130.
ButtonDesign menuButton(const std::string& label, uint32_t color, std::function<void(Pen&, ButtonLook)> icon) {
    ButtonDesign b = ButtonDesign::labelled(label, color, 260, 62, 22);
    b.labelOffsetX = 18;
    // The icon function is moved into the lambda because the design outlives this call; a
    // reference to the parameter would be left dangling.
    b.icon = Widgets::iconAt(-92, [icon = std::move(icon)](Pen& pen, ButtonLook look) {
        pen.circle(0, 0, 19, Style::flat(0x000000, 0.18));
        icon(pen, look);
    });
    return b;
}

// --- start menu ---------------------------------------------------------------------------

ClipPtr makeStart() {
    auto view = std::make_shared<MovieClip>();
    view->addChild(Widgets::decor([](Pen& pen) {
        // The title's crest and plaque, on the sky itself.
        pen.save();
        pen.translate(400, 84);
        // The crest is painted before the plaque, which therefore covers whatever of it hangs
        // below y = 108.
        Widgets::crest(pen, 80);
        pen.restore();
        // The plaque's shadow: 4 wider on each side, and ending at y = 178 where the plaque ends
        // at 170, so that 8 units show beneath it.
        pen.roundRect(210, 112, 380, 66, 22, Style::flat(0x000000, 0.25));
        pen.roundRect(214, 108, 372, 62, 20, Style::outlined(Palette::PLAYER_DARK, Palette::GOLD_DARK, 3));
        pen.roundRect(222, 113, 356, 18, 10, Style::flat(0xFFFFFF, 0.15));
    }));
    Widgets::caption(*view,
                     TextBox::boldText("VELMORA", 36, Palette::GOLD_LIGHT).rim(3, WOOD_RIM).at(200, 116, 400, 48));
    Widgets::caption(*view, TextBox::rimmed("Banners over the harbors", 16, 2, 0x1E2A3A).at(200, 182, 400, 24));

    // The menu's origin sits on its middle item; the third drops in from there when shown.
    auto menu = Widgets::container("menu", 400, 340);
    // Items are 100 apart around the menu's origin at (400, 340), which puts this one at y = 240
    // on the screen and the last at 440.
    menu->addChild(Widgets::button("tab0", 0, -100,
                                   menuButton("Play", Palette::BTN_GREEN, [](Pen& pen, ButtonLook) {
                                       Widgets::iconPlay(pen, 26);
                                   })));
    menu->addChild(Widgets::button("tab1", 0, 0, menuButton("Medals", Palette::BTN_BLUE, [](Pen& pen, ButtonLook) {
                                       Widgets::starShape(pen, 0, 0, 13, true);
                                   })));
    menu->addChild(Widgets::button("tab2", 0, 100,
                                   menuButton("Credits", Palette::BTN_ORANGE, [](Pen& pen, ButtonLook) {
                                       Widgets::iconMenu(pen, 24);
                                   })));
    view->addChild(menu);
    view->addChild(Widgets::logoButton(705, 560));
    return view;
}

// --- profiles -----------------------------------------------------------------------------

ClipPtr makeSlotInfo() {
    // The origin lies 18 below the slot's centre, so the shaded box drawn from -34 to 52 covers
    // -16 to 70 in the slot's own coordinates.
    auto info = Widgets::container("info", 0, 18);
    info->addFrame([](platform::Graphics& g) {
        Pen pen(g);
        pen.roundRect(-62, -34, 124, 86, 10, Style::flat(0x000000, 0.12));
        pen.save();
        pen.translate(-38, -12);
        Widgets::iconFlag(pen, 26, Palette::PLAYER);
        pen.restore();
        Widgets::starShape(pen, -38, 30, 12, true);
    });
    // Labels and counts both start at x = -20, to the right of the icons centred on -38, which
    // gives the two rows a common left edge.
    auto label = [](const std::string& text, double y) {
        return TextBox::rimmed(text, 12, 1.5, WOOD_RIM).aligned(Align::Left).at(-20, y, 80, 18);
    };
    // The counts that the profile screen fills in.
    auto count = [](const std::string& name, const std::string& value, double y) {
        return TextBox::rimmed(value, 18, 2, WOOD_RIM).named(name).aligned(Align::Left).at(-20, y, 84, 26);
    };
    Widgets::caption(*info, label("Levels won", -31));
    Widgets::caption(*info, label("Stars", 10));
    info->addChild(Widgets::text(count("sceRate", "0/27", -16)));
    // The starting totals belong together: 27 levels with up to three stars each make 81. Change
    // one and the other has to follow.
    info->addChild(Widgets::text(count("starRate", "0/81", 24)));
    return info;
}

// The question laid over a profile slot. It is not hidden here, so the code that uses the slot
// decides when it shows.
ClipPtr makeConfirm() {
    auto confirm = Widgets::container("confirm");
    confirm->addFrame([](platform::Graphics& g) {
        Pen pen(g);
        // The veil is as high as the slot's face, from -118 to 118, and 2 narrower on each side,
        // so it darkens the slot without spilling over its neighbours.
        pen.roundRect(-80, -118, 160, 236, 16, Style::flat(0x0B0F18, 0.55));
        // No icon of its own: the slot's delete button above already shows what is asked.
        pen.roundRect(-70, -58, 140, 122, 14, Style::outlined(Palette::PARCHMENT, Palette::FRAME_WOOD, 2.5));
    });
    Widgets::caption(*confirm, TextBox::boldText("Delete this profile?", 15).wrapping().at(-62, -38, 124, 44));
    const ButtonDesign yes = ButtonDesign::labelled("Yes", Palette::BTN_RED, 62, 40, 18);
    confirm->addChild(Widgets::button("yes", -34, 34, yes));
    // Derived from `yes`, so the two buttons share size and font; only the text and the colour
    // change. A new size for one reaches both.
    confirm->addChild(Widgets::button("no", 34, 34, yes.relabelled("No", Palette::BTN_GREEN)));
    return confirm;
}

// Stacks one profile slot from back to front: the clickable face, the counts, the hints, the
// delete button, the cover of an empty slot and the delete question. The question comes last so
// that its buttons lie above the cover and the face. Cover and question are both left visible
// here; only the "kept" text starts hidden.
ClipPtr makeSlot(int index, double x, double y) {
    auto item = Widgets::container("item" + std::to_string(index), x, y);
    // Names count from 0 and labels from 1: index 0 makes "item0" with the label "Profile 1".
    ButtonDesign face = ButtonDesign::labelled("Profile " + std::to_string(index + 1), 0xB0824A, 164, 236, 20);
    face.labelOffsetY = -84;
    face.icon = [](Pen& pen, ButtonLook) {
        pen.roundRect(-66, -70, 132, 2, 1, Style::flat(0xFFFFFF, 0.4));
        pen.roundRect(-64, 84, 128, 22, 11, Style::flat(0x000000, 0.15));
    };
    item->addChild(Widgets::button("bg", 0, 0, face));
    item->addChild(makeSlotInfo());
    Widgets::caption(*item, TextBox::rimmed("Click to play", 13, 1.5, WOOD_RIM).at(-64, 86, 128, 20));
    // Shown by the profile screen when the slot has a battle kept to resume.
    auto kept = Widgets::text(TextBox::rimmed("Battle in progress", 12, 1.5, WOOD_RIM).named("kept").at(-64, -64, 128, 18));
    // The text lies over the face's button, so it must let the mouse through, or clicks on it
    // would miss the button.
    kept->setMouseEnabled(false);
    kept->setVisible(false);
    item->addChild(kept);
    // In the corner, clear of the "Profile N" label.
    item->addChild(Widgets::roundButton("delBtn", 70, -104, 17, Palette::BTN_RED,
                                        [](Pen& pen, ButtonLook) { Widgets::iconTrash(pen, 20); }));
    // At 168 by 240 the cover is 2 larger on every side than the 164 by 236 face, so no rim of the
    // face shows around it.
    ButtonDesign cover = ButtonDesign::labelled("New Game", 0x7C9A5A, 168, 240, 20);
    cover.labelOffsetY = 48;
    cover.icon = [](Pen& pen, ButtonLook) {
        pen.circle(0, -18, 36, Style::outlined(0xFFFFFF, 0x3E5228, 2.5).alpha(0.9));
        // Two bars of 44 by 12, one lying and one upright, both centred on the disc at (0, -18),
        // form a plus.
        pen.roundRect(-22, -24, 44, 12, 4, Style::flat(0x5A7A3A));
        pen.roundRect(-6, -40, 12, 44, 4, Style::flat(0x5A7A3A));
    };
    item->addChild(Widgets::button("cover", 0, 0, cover));
    item->addChild(makeConfirm());
    return item;
}

// The question a slot with a kept battle asks: over the whole screen, so that nothing under it
// takes a click until it is answered.
ClipPtr makeResumeOffer() {
    auto offer = Widgets::container("offer");
    // Backdrop, panel and flag share one clip, added first so that the text and the buttons stay
    // above them.
    offer->addChild(Widgets::clip("shade", 0, 0, [](Pen& pen) {
        Widgets::backdrop(pen, 0.55);
        Widgets::panel(pen, 220, 190, 360, 220);
        pen.save();
        pen.translate(400, 230);
        pen.circle(0, 0, 22, Style::outlined(Palette::PLAYER, Palette::PLAYER_DARK, 2));
        Widgets::iconFlag(pen, 22, 0xFFFFFF);
        pen.restore();
    }));
    // Starts empty and is filled in by its name. Its 312 by 70 box keeps 24 clear of the panel on
    // either side; a longer question wraps within it.
    Widgets::caption(*offer, TextBox::boldText("", 16).named("text").wrapping().at(244, 258, 312, 70));
    const ButtonDesign resume = ButtonDesign::labelled("Resume", Palette::BTN_GREEN, 130, 44, 18);
    // The pair stands 74 to each side of x = 400; with faces 130 wide that leaves a gap of 18.
    offer->addChild(Widgets::button("resume", 326, 364, resume));
    offer->addChild(Widgets::button("abandon", 474, 364, resume.relabelled("Abandon", Palette::BTN_RED)));
    return offer;
}

// Styles an ordinary button as a radio choice. The ring is painted in every look and the dot only
// in the Selected one, so the mark follows the button's own state. Nothing here makes the choices
// exclude each other: that is up to the code that selects them.
ButtonDesign radioDesign(const std::string& label) {
    ButtonDesign b = ButtonDesign::labelled(label, Palette::BTN_BLUE, 220, 44, 18);
    b.labelOffsetX = 14;
    b.icon = [](Pen& pen, ButtonLook look) {
        pen.circle(-84, 0, 11, Style::outlined(0xFFFFFF, 0x1F3C66, 2));
        if (look == ButtonLook::Selected) pen.circle(-84, 0, 6, Style::outlined(Palette::BTN_GREEN, 1.2));
    };
    return b;
}

ClipPtr makeProfile() {
    auto view = std::make_shared<MovieClip>();
    Widgets::dim(*view, 0.4);
    view->addChild(Widgets::decor([](Pen& pen) {
        Widgets::panel(pen, 90, 62, 620, 458);
    }));
    Widgets::titleRibbon(*view, "Choose a Profile", 400, 66, 330);
    auto tile = Widgets::container("profileTile");
    // Slots are centred at x = 220, 400 and 580; their 164 wide faces leave 16 between them, and
    // the wider covers 12.
    for (int i = 0; i < 3; ++i) tile->addChild(makeSlot(i, 220 + 180 * i, 264));
    view->addChild(tile);
    auto options = Widgets::container("options", 400, 442);
    // The two choices stand 244 apart and are 220 wide, leaving 24 between them.
    options->addChild(Widgets::button("radio0", -122, 0, radioDesign("Local save")));
    options->addChild(Widgets::button("radio1", 122, 0, radioDesign("Cloud save")));
    view->addChild(options);
    // Why the second choice is greyed out for good.
    Widgets::caption(*view, TextBox::boldText("No online saves on this computer", 12, Palette::INK).at(382, 468, 280, 18));
    view->addChild(Widgets::backButton(100, 558));
    // Must stay the last child: it has to lie above the slots, the options and the back button.
    view->addChild(makeResumeOffer());
    return view;
}

// --- level select -------------------------------------------------------------------------

// Frame 1 + n shows n of the three stars won.
ClipPtr makeRate() {
    auto rate = Widgets::frames(4, [](Pen& pen, int stars) {
        pen.roundRect(-36, -11, 72, 22, 11, Style::flat(0x000000, 0.22));
        // The painter's number counts from 0, one less than the frame's. On frame 3 `stars` is 2,
        // so the stars at -22 and 0 are won and the one at 22 stays empty.
        for (int i = 0; i < 3; ++i) Widgets::starShape(pen, -22 + 22 * i, 0, 9, i < stars);
    });
    rate->setName("rate");
    rate->setY(22);
    // Rests on the frame without stars until a result is set.
    rate->gotoAndStop(1);
    return rate;
}

// One tile of the level grid: a face, the stars won and the number. The number is a named text
// instead of the button's label, so it can be rewritten without touching the button.
ClipPtr makeLevelItem(int index, double x, double y) {
    auto item = Widgets::container("item" + std::to_string(index), x, y);
    ButtonDesign face;
    face.width = 104;
    face.height = 88;
    face.color = Palette::BTN_BLUE;
    face.icon = [](Pen& pen, ButtonLook look) {
        // A disabled button is a locked level: the lock goes in the upper right corner. The other
        // looks get a small flag in the upper left, so the two never appear together.
        if (look == ButtonLook::Disabled) {
            pen.save();
            pen.translate(36, -28);
            Widgets::iconLock(pen, 28);
            pen.restore();
        } else {
            pen.save();
            pen.translate(-38, -30);
            Widgets::iconFlag(pen, 18, 0xFFFFFF);
            pen.restore();
        }
    };
    item->addChild(Widgets::button("bg", 0, 0, face));
    item->addChild(makeRate());
    item->addChild(
        Widgets::text(TextBox::rimmed(std::to_string(index + 1), 28, 2.5, 0x1F3C66).named("num").at(-45, -34, 90, 36)));
    return item;
}

// A tab marks its selection with a ring. The width suits the spacing: 132 wide tabs placed 146
// apart and the credits' 136 wide ones placed 150 apart both leave a gap of 14.
ButtonDesign tabDesign(const std::string& label, uint32_t color, double width = 132) {
    ButtonDesign b = ButtonDesign::labelled(label, color, width, 44, 18);
    b.selectLook = ButtonDesign::SelectLook::Ring;
    return b;
}

ClipPtr makeSelect() {
    auto view = std::make_shared<MovieClip>();
    Widgets::dim(*view, 0.4);
    view->addChild(Widgets::decor([](Pen& pen) {
        // Narrow enough to keep clear of the top bar's sound and music buttons at the top right.
        Widgets::panel(pen, 118, 44, 564, 480);
        pen.roundRect(134, 150, 532, 296, 14, Style::flat(Palette::PARCHMENT_DARK, 0.55));
    }));
    Widgets::titleRibbon(*view, "Select a Level", 400, 48, 320);
    auto menu = Widgets::container("menu", 400, 110);
    menu->addChild(Widgets::button("tab0", -146, 0, tabDesign("Easy", Palette::BTN_GREEN)));
    menu->addChild(Widgets::button("tab1", 0, 0, tabDesign("Normal", Palette::BTN_BLUE)));
    menu->addChild(Widgets::button("tab2", 146, 0, tabDesign("Hard", Palette::BTN_RED)));
    view->addChild(menu);
    auto tile = Widgets::container("scenarioTile");
    // Fills four columns row by row; the integer division picks the row. Index 6 is column 2, row
    // 1, at (465, 298). Tiles of 104 by 88 leave 26 across and 10 down, and the three rows span y
    // = 156 to 440, inside the darker field from 150 to 446. A fourth row would not fit.
    for (int i = 0; i < 12; ++i) tile->addChild(makeLevelItem(i, 205 + 130 * (i % 4), 200 + 98 * (i / 4)));
    // The stepper belongs to the tile container, so it moves and hides with the levels.
    tile->addChild(Widgets::stepper(400, 482));
    view->addChild(tile);
    view->addChild(Widgets::backButton(100, 558));
    view->addChild(Widgets::logoButton(700, 558));
    return view;
}

// --- credits ------------------------------------------------------------------------------

ClipPtr makeCredits() {
    auto view = std::make_shared<MovieClip>();
    Widgets::dim(*view, 0.4);
    view->addChild(Widgets::decor([](Pen& pen) {
        Widgets::panel(pen, 140, 70, 520, 440);
        pen.roundRect(172, 196, 456, 282, 12, Style::flat(Palette::PARCHMENT_DARK, 0.55));
    }));
    Widgets::titleRibbon(*view, "Credits", 400, 74, 240);
    auto tabs = Widgets::container("creditsTab", 400, 150);
    tabs->addChild(Widgets::button("tab0", -150, 0, tabDesign("Team", Palette::BTN_BLUE, 136)));
    tabs->addChild(Widgets::button("tab1", 0, 0, tabDesign("Art", Palette::BTN_BLUE, 136)));
    tabs->addChild(Widgets::button("tab2", 150, 0, tabDesign("Sound", Palette::BTN_BLUE, 136)));
    view->addChild(tabs);
    TextBox body;
    body.text =
        "<b>Velmora</b><br>A game of banners, harbors and brave little soldiers.<br><br>"
        "<b>Design and code</b><br>The Velmora team<br><br>"
        "<b>Art</b><br>Drawn in code, one shape at a time<br><br>"
        "<b>Sound and music</b><br>Synthesised note by note<br><br>"
        "Thank you for playing!";
    // markup() is needed for the tags in the text to act as formatting. The box keeps 14 clear of
    // the darker field on either side.
    Widgets::caption(*view, body.markup().wrapping().at(186, 212, 428, 256));
    view->addChild(Widgets::backButton(100, 558));
    view->addChild(Widgets::logoButton(700, 558));
    return view;
}

// --- medals -------------------------------------------------------------------------------

// A medal on its ribbon: frame 1 closed (a grey disc under a lock), frame 2 open (gold, a star).
ClipPtr makeMedalIcon() {
    auto icon = Widgets::frames(2, [](Pen& pen, int open) {
        // `open` is the painter's number from 0, used as a flag: 0 on frame 1, 1 on frame 2.
        // Closed, both ribbon ends are grey; open, they take two different colours.
        const uint32_t ribbon = open ? Palette::PLAYER : Palette::BTN_GREY;
        pen.roundRect(-9, -22, 7, 14, 2, Style::flat(ribbon));
        pen.roundRect(2, -22, 7, 14, 2, Style::flat(open ? Palette::BTN_RED : Palette::BTN_GREY));
        pen.circle(0, 2, 15, Style::outlined(open ? Palette::GOLD : 0xC8C8C8, open ? Palette::GOLD_DARK : 0x8A8A8A, 2));
        if (open) {
            Widgets::starShape(pen, 0, 2, 8, true);
        } else {
            pen.save();
            pen.translate(0, 3);
            Widgets::iconLock(pen, 14);
            pen.restore();
        }
    });
    icon->setName("icon");
    icon->setX(-84);
    icon->gotoAndStop(1);
    return icon;
}

ClipPtr makeMedalItem(int index, double x, double y) {
    auto item = Widgets::container("item" + std::to_string(index), x, y);
    item->addChild(Widgets::decor([](Pen& pen) {
        pen.roundRect(-98, -24, 196, 48, 8, Style::flat(Palette::PARCHMENT_DARK, 0.7));
    }));
    auto icon = makeMedalIcon();
    // Replaces the position the icon arrives with. Scaled by 0.85, its disc has a radius of 12.75
    // and its ribbon starts at about -19, inside the plate's top edge at -24.
    icon->setX(-78);
    icon->setScaleX(0.85);
    icon->setScaleY(0.85);
    item->addChild(icon);
    item->addChild(Widgets::text(
        TextBox::boldText("MEDAL", 10, Palette::INK).named("title").aligned(Align::Left).at(-60, -23, 156, 15)));
    TextBox des = TextBox::boldText("", 8.5, Palette::INK).named("des").aligned(Align::Left).wrapping().at(-60, -9, 156, 34);
    // The text starts from the bold style to take its colour and size, then drops the weight so
    // that it reads lighter than the title.
    des.bold = false;
    item->addChild(Widgets::text(des));
    return item;
}

// Clear of the top bar's sound and music buttons at the top right.
constexpr double MEDALS_CX = 370;

ClipPtr makeMedals() {
    auto view = std::make_shared<MovieClip>();
    view->addChild(Widgets::decor([](Pen& pen) {
        Widgets::backdrop(pen, 0.4);
        // The panel, the ribbon, the tabs and the grid all take their x from MEDALS_CX, so the
        // screen can be shifted by that one value.
        Widgets::panel(pen, MEDALS_CX - 314, 40, 628, 488);
    }));
    Widgets::titleRibbon(*view, "Medals", MEDALS_CX, 44, 240);
    auto tabs = Widgets::container("slotTab", MEDALS_CX, 100);
    for (int i = 0; i < 3; ++i)
        tabs->addChild(Widgets::button("tab" + std::to_string(i), -146 + 146 * i, 0,
                                       tabDesign("Profile " + std::to_string(i + 1), Palette::BTN_BLUE, 132)));
    view->addChild(tabs);
    view->addChild(Widgets::text(
        TextBox::boldText("Level 0", 14, Palette::INK).named("level").at(MEDALS_CX - 300, 128, 600, 20)));
    auto tile = Widgets::container("medalTile");
    // Three columns and seven rows, filled row by row. Index 20 is column 2, row 6, at (572, 480);
    // its plate ends at y = 504, above the panel's lower edge at 528. Plates of 196 by 48 leave
    // gaps of 6 and 2, so a larger plate needs a larger step.
    for (int i = 0; i < 21; ++i)
        tile->addChild(makeMedalItem(i, MEDALS_CX - 202 + 202 * (i % 3), 180 + 50 * (i / 3)));
    view->addChild(tile);
    view->addChild(Widgets::backButton(100, 558));
    return view;
}

// --- top bar ------------------------------------------------------------------------------

ButtonDesign toggleDesign(bool music) {
    ButtonDesign b;
    b.shape = ButtonDesign::Shape::Circle;
    b.width = b.height = 44;
    b.color = Palette::SLATE_LIGHT;
    b.selectLook = ButtonDesign::SelectLook::Dim;
    b.icon = [music](Pen& pen, ButtonLook look) {
        // Selected stands for switched off: the selected button shows the muted icon and is
        // dimmed. Code that sets these buttons has to select them when the sound or music is off,
        // not when it is on.
        const bool muted = look == ButtonLook::Selected;
        if (music) {
            Widgets::iconNote(pen, 28, muted);
        } else {
            Widgets::iconSpeaker(pen, 28, muted);
        }
    };
    return b;
}

ClipPtr makeTopBar() {
    auto view = std::make_shared<MovieClip>();
    // This button's left edge is at x = 690. The level select panel ends at 682 and the medals
    // panel at 684, so moving or widening the toggles means checking both.
    view->addChild(Widgets::button("soundBtn", 712, 32, toggleDesign(false)));
    view->addChild(Widgets::button("musicBtn", 764, 32, toggleDesign(true)));
    return view;
}

// --- exit overlay -------------------------------------------------------------------------

ClipPtr makeExit() {
    auto view = std::make_shared<MovieClip>();
    // Covers the whole screen so that nothing underneath takes a click.
    Widgets::dim(*view, 0.6, true);
    view->addChild(Widgets::clip([](Pen& pen) {
        Widgets::panel(pen, 200, 170, 400, 200);
    }));
    Widgets::titleRibbon(*view, "Leave Velmora?", 400, 174, 300);
    // `info`: the game writes what is kept by where the player is (a battle, a practice).
    Widgets::caption(*view, TextBox::boldText("Your progress is saved.\nDo you really want to leave?", 16)
                                .named("info")
                                .wrapping()
                                .at(206, 226, 388, 60));
    const ButtonDesign leave = ButtonDesign::labelled("Leave", Palette::BTN_RED, 140, 50, 20);
    view->addChild(Widgets::button("btn_y", 310, 316, leave));
    // Copied from `leave`, so that both answers have the same size; "btn_y" confirms leaving and
    // "btn_n" stays.
    view->addChild(Widgets::button("btn_n", 490, 316, leave.relabelled("Stay", Palette::BTN_GREEN)));
    return view;
}

} // namespace

// Passes the makers themselves, not finished views. The names are the contract with whoever
// creates the views: a changed string here needs the same change there. "mc_end" stands outside
// the naming pattern of the modules.
void MenuScreensArt::registerInto(platform::ClassSpace& space) {
    Symbols::add(space, "velmora.modules.start.res.Start", makeStart);
    Symbols::add(space, "velmora.modules.profile.res.Profile", makeProfile);
    Symbols::add(space, "velmora.modules.select.res.Select", makeSelect);
    Symbols::add(space, "velmora.modules.credits.res.Credits", makeCredits);
    Symbols::add(space, "velmora.modules.medal.res.Medals", makeMedals);
    Symbols::add(space, "velmora.modules.topBar.res.TopBar", makeTopBar);
    Symbols::add(space, "mc_end", makeExit);
    // The title's crest on its own: the program's icon on the desktop and on its window.
    Symbols::add(space, "velmora.app.res.Icon", [] { return Widgets::clip([](Pen& pen) { Widgets::crest(pen, 100); }); });
}

} // namespace velmora::res
