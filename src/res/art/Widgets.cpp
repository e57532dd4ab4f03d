/*
 * Draws and assembles the pieces that screens are built from: plain clips, text boxes, buttons,
 * panels, ribbons and small icons. Shapes go through a Pen onto a frame's Graphics; frames() wraps
 * a drawing function that way, and the clip and decor helpers build on it. button() paints
 * buttonFace() once per look, one look to a frame, and lays the label over the frames as a child
 * text. Icons are drawn around (0, 0) at a size s, so a face can show them at its centre or,
 * through iconAt(), beside its label. Children are found again by the names set here.
 */
#include "res/art/Widgets.hpp"

#include <cmath>

namespace velmora::res {

using platform::MovieClip;
using platform::Point;
using platform::TextField;
using platform::TextFormat;

void Widgets::place(platform::DisplayObject& object, const std::string& name, double x, double y) {
    object.setName(name);
    object.setX(x);
    object.setY(y);
}

// The first frame shows draw(pen, 0), the next draw(pen, 1) and so on; a count of 0 gives a clip
// without frames. Each frame gets a fresh Pen, so a turn or fade left on one frame's pen does not
// carry over to the next.
std::shared_ptr<MovieClip> Widgets::frames(int count, const std::function<void(Pen&, int)>& draw) {
    auto mc = std::make_shared<MovieClip>();
    for (int f = 0; f < count; ++f) {
        // Holds draw and f by reference, so it is valid only while addFrame runs it during this
        // call. Whatever must work during later playback has to capture by value, as the frame
        // callback in button() does.
        mc->addFrame([&](platform::Graphics& g) {
            Pen pen(g);
            draw(pen, f);
        });
    }
    return mc;
}

std::shared_ptr<MovieClip> Widgets::clip(const std::function<void(Pen&)>& draw) {
    return frames(1, [&](Pen& pen, int) { draw(pen); });
}

std::shared_ptr<MovieClip> Widgets::clip(const std::string& name, double x, double y,
                                         const std::function<void(Pen&)>& draw) {
    auto mc = clip(draw);
    place(*mc, name, x, y);
    return mc;
}

// A clip that is only looked at: with the pointer switched off it does not become a pointer target
// itself.
std::shared_ptr<MovieClip> Widgets::decor(const std::function<void(Pen&)>& draw) {
    auto mc = clip(draw);
    mc->setMouseEnabled(false);
    return mc;
}

// Starts with no frames and no children; the caller adds both, as stepper() does.
std::shared_ptr<MovieClip> Widgets::container(const std::string& name, double x, double y) {
    auto mc = std::make_shared<MovieClip>();
    place(*mc, name, x, y);
    return mc;
}

// Both switches are needed: the first covers the part itself, the second the children inside it.
void Widgets::ignorePointer(platform::DisplayObjectContainer& part) {
    part.setMouseEnabled(false);
    part.setMouseChildren(false);
}

// Turns the plain description into a live field. Position and size are taken as they stand, so
// they must already be in the parent's coordinates.
std::shared_ptr<TextField> Widgets::text(const TextBox& design) {
    auto tf = std::make_shared<TextField>();
    tf->setName(design.name);
    TextFormat f;
    f.font = "DejaVu Sans";
    f.size = design.size;
    f.color = design.color;
    f.bold = design.bold;
    f.align = design.align;
    // Set before the text goes in, because a default format is meant for text that arrives after
    // it.
    tf->setDefaultTextFormat(f);
    tf->setBoxSize(design.width, design.height);
    tf->setSelectable(false);
    if (design.wrap) {
        tf->setMultiline(true);
        tf->setWordWrap(true);
    }
    // An outline of 0, the default of TextBox, leaves the field without a rim.
    if (design.outline > 0) tf->setOutline(design.outline, design.outlineColor);
    if (design.html) {
        tf->setHtmlText(design.text);
    } else {
        tf->setText(design.text);
    }
    tf->setX(design.x);
    tf->setY(design.y);
    return tf;
}

// Adds the text as the parent's topmost child at this moment, so call it after adding whatever the
// words should lie on. The pointer is switched off so that the words do not take it from a button
// beneath them.
void Widgets::caption(platform::DisplayObjectContainer& parent, TextBox design) {
    auto tf = text(design);
    tf->setMouseEnabled(false);
    parent.addChild(tf);
}

namespace {

// The face of a switch's choice that is not chosen.
constexpr uint32_t UNLIT = 0x8C919A;
// A disabled button: a light grey face; its label (dark grey, as the button control sets it)
// sits in a pale rim instead of the face colour's dark one, so it stays readable.
constexpr uint32_t DISABLED_FACE = 0xB4B4B4;
constexpr uint32_t DISABLED_RIM = 0xF0F0F0;

// Picks the fill for one look. A switch's choice (Lit) shows its own colour only while selected;
// in its other looks it is grey whatever design.color is. The remaining designs start from their
// own colour and differ only in how Selected changes it.
uint32_t faceColor(const ButtonDesign& design, ButtonLook look) {
    if (design.selectLook == ButtonDesign::SelectLook::Lit && look != ButtonLook::Selected) {
        // Hover and press shift the grey just as they shift a coloured face: 0x8C919A lightened by
        // 0.2 becomes 0xA3A7AE.
        if (look == ButtonLook::Over) return Palette::lighter(UNLIT, 0.2);
        if (look == ButtonLook::Down) return Palette::darker(UNLIT, 0.2);
        if (look == ButtonLook::Disabled) return DISABLED_FACE;
        return UNLIT;
    }
    switch (look) {
    case ButtonLook::Over: return Palette::lighter(design.color, 0.2);
    case ButtonLook::Down: return Palette::darker(design.color, 0.2);
    case ButtonLook::Disabled: return DISABLED_FACE;
    case ButtonLook::Selected:
        if (design.selectLook == ButtonDesign::SelectLook::Gold) return Palette::GOLD;
        // Pulls the colour 60% of the way to a dark slate, so the selected button recedes:
        // 0x3A7BD5 becomes 0x3A5782.
        if (design.selectLook == ButtonDesign::SelectLook::Dim) return Palette::mix(design.color, 0x3A3F4A, 0.6);
        return design.color;
    case ButtonLook::Normal: break;
    }
    return design.color;
}

// Top edge of a label box that centres one line of text on y = 0. Size 20 gives -13.6, and with
// the height of 1.45 times the size that button() uses, the box runs from -13.6 to 15.4.
double labelTop(double size) { return -size * 0.68; }

} // namespace

// Paints one look centred on (0, 0), from back to front: shadow, selection ring, face, shade and
// highlight, hover rim, icon. The order matters, as each layer covers part of the one before.
void Widgets::buttonFace(Pen& pen, const ButtonDesign& design, ButtonLook look) {
    const double w = design.width, h = design.height;
    const double x = -w / 2, y = -h / 2;
    const uint32_t face = faceColor(design, look);
    const bool down = look == ButtonLook::Down;
    const bool round = design.shape == ButtonDesign::Shape::Circle;
    // A circle takes its radius from the width alone, so its height should equal its width. Other
    // corners grow with the height up to 16: a height of 44 gives 14.08, a height of 50 gives 16.
    const double r = round ? w / 2 : std::min(h * 0.32, 16.0);

    pen.save();
    // Fades the shadow, face and icon together until the restore at the end. The label is a
    // separate child and keeps its full opacity.
    if (look == ButtonLook::Disabled) pen.fade(0.9);
    // Shadow under the button; a pressed button sits on it.
    const double lift = down ? 1 : 3.5;
    if (round) {
        pen.circle(0, lift, r, Style::flat(0x000000, 0.28));
    } else {
        pen.roundRect(x, y + lift, w, h, r, Style::flat(0x000000, 0.28));
    }
    // Moves everything painted from here on, the icon included, while the shadow already drawn
    // stays in place. button() lowers the label by the same 2 pixels, so change both together.
    if (down) pen.translate(0, 2);
    const bool ringed = design.selectLook == ButtonDesign::SelectLook::Ring ||
                        design.selectLook == ButtonDesign::SelectLook::Lit;
    // The ring is a larger shape painted before the face, which then covers all but its outer 4
    // pixels. The Gold and Dim designs show selection through the face colour instead.
    if (look == ButtonLook::Selected && ringed) {
        if (round) {
            pen.circle(0, 0, r + 4, Style::outlined(Palette::SELECT_RING, Palette::GOLD_DARK, 1.5));
        } else {
            pen.roundRect(x - 4, y - 4, w + 8, h + 8, r + 4,
                          Style::outlined(Palette::SELECT_RING, Palette::GOLD_DARK, 1.5));
        }
    }
    // The disabled face gets a fixed, softer outline; deriving it from 0xB4B4B4 would give a red
    // channel of 0x55 instead of 0x70.
    const uint32_t line = look == ButtonLook::Disabled ? 0x707070 : Palette::outlineOf(face);
    if (round) {
        pen.circle(0, 0, r, Style::outlined(face, line, 2));
        // One shade (lower part) and one highlight (upper part).
        pen.ellipse(0, r * 0.32, r * 0.78, r * 0.5, Style::flat(0x000000, 0.13));
        pen.ellipse(0, -r * 0.42, r * 0.62, r * 0.34, Style::flat(0xFFFFFF, 0.3));
        if (look == ButtonLook::Over) pen.ring(0, 0, r - 2.5, 2, 0xFFFFFF, 0.75);
    } else {
        pen.roundRect(x, y, w, h, r, Style::outlined(face, line, 2));
        // For a height of 50 the shade is 22 high and covers y from 0 to 22, and the highlight is
        // 16 high and covers -22 to -6. The caps keep both bands from growing on taller buttons,
        // and the radii below never drop under 2.
        const double shade = std::min(h * 0.44, 22.0), light = std::min(h * 0.36, 16.0);
        pen.roundRect(x + 3, y + h - shade - 3, w - 6, shade, std::max(2.0, r - 3), Style::flat(0x000000, 0.13));
        pen.roundRect(x + 5, y + 3, w - 10, light, std::max(2.0, r - 4), Style::flat(0xFFFFFF, 0.28));
        if (look == ButtonLook::Over) {
            pen.roundRect(x + 2.5, y + 2.5, w - 5, h - 5, std::max(2.0, r - 2),
                          Style::stroke(0xFFFFFF, 2, 0.75));
        }
    }
    // Runs before the restore, so the icon follows the press shift and the disabled fade without
    // handling them itself. It gets the look in case it wants to change with it.
    if (design.icon) design.icon(pen, look);
    pen.restore();
}

// Builds a clip whose frame i + 1 shows the ButtonLook with value i. Whoever drives the button
// switches looks by changing frames, so the enum's values, this loop's count and the frame numbers
// must stay in step.
std::shared_ptr<MovieClip> Widgets::button(const ButtonDesign& design) {
    auto mc = std::make_shared<MovieClip>();
    const double top = labelTop(design.labelSize) + design.labelOffsetY;
    for (int i = 0; i < 5; ++i) {
        const auto look = static_cast<ButtonLook>(i);
        const double labelY = top + (look == ButtonLook::Down ? 2 : 0);
        const bool disabled = look == ButtonLook::Disabled;
        // Derived from design.color and not from the face on show, so the rim stays the same when
        // a selected or unlit face changes colour. Only the disabled look swaps it.
        const uint32_t rim = disabled ? DISABLED_RIM : Palette::outlineOf(design.color);
        mc->addFrame(
            [&](platform::Graphics& g) {
                Pen pen(g);
                buttonFace(pen, design, look);
            },
            [labelY, rim](MovieClip& self) {
                // A button without a label text has no such child, and then nothing is adjusted.
                if (auto label = self.getChildByName("label")) {
                    label->setY(labelY);
                    if (auto text = std::dynamic_pointer_cast<platform::TextField>(label)) text->setOutline(2, rim);
                }
            });
    }
    // Named so that the frame callbacks can find it. The box is 8 pixels narrower than the button,
    // which leaves 4 on each side before the offset is applied.
    if (!design.label.empty()) {
        const double w = design.width - 8;
        caption(*mc, TextBox::rimmed(design.label, design.labelSize, 2, Palette::outlineOf(design.color))
                         .named("label")
                         .at(-w / 2 + design.labelOffsetX, top, w, design.labelSize * 1.45));
    }
    // Comes after the label has joined the clip, since the frame callback looks it up; the button
    // then rests on its first look.
    mc->gotoAndStop(1);
    return mc;
}

std::shared_ptr<MovieClip> Widgets::button(const std::string& name, double x, double y, const ButtonDesign& design) {
    auto mc = button(design);
    place(*mc, name, x, y);
    return mc;
}

// Layers a wooden board, a parchment sheet inset by 10 pixels on every side, and a gold stud 11
// pixels in from each corner. The shadow reaches 7 pixels below the given height, so leave room
// for it.
void Widgets::panel(Pen& pen, double x, double y, double w, double h) {
    pen.roundRect(x, y + 7, w, h, 20, Style::flat(0x000000, 0.32));
    pen.roundRect(x, y, w, h, 20, Style::outlined(Palette::FRAME_WOOD, 0x3B2412, 2.5));
    pen.roundRect(x + 3, y + 3, w - 6, 10, 6, Style::flat(0xFFFFFF, 0.16));
    pen.roundRect(x + 10, y + 10, w - 20, h - 20, 13,
                  Style::outlined(Palette::PARCHMENT, Palette::darker(Palette::FRAME_WOOD, 0.35), 1.5));
    pen.roundRect(x + 13, y + h - 34, w - 26, 21, 10, Style::flat(Palette::PARCHMENT_DARK, 0.7));
    for (Point c : {Point{x + 11, y + 11}, Point{x + w - 11, y + 11}, Point{x + 11, y + h - 11},
                    Point{x + w - 11, y + h - 11}}) {
        pen.shadedCircle(c.x, c.y, 5, Palette::GOLD, 1.2);
    }
}

// The inner strips use radius - 3 to follow the outer corner, so pass a radius above 3. For a
// height of 60 the gloss is 12 high and the shade runs from 36 to 57, ending 3 pixels above the
// bottom edge.
void Widgets::slatePanel(Pen& pen, double x, double y, double w, double h, double radius) {
    pen.roundRect(x, y, w, h, radius, Style::outlined(Palette::SLATE, 0x11151E, 2));
    pen.roundRect(x + 3, y + 3, w - 6, std::min(12.0, h / 3), radius - 3, Style::flat(0xFFFFFF, 0.1));
    pen.roundRect(x + 3, y + h * 0.6, w - 6, h * 0.4 - 3, radius - 3, Style::flat(0x000000, 0.18));
}

// Draws the tails first, then the folds, then the band, so that the band hides the tails' inner
// ends. The tails stick out 30 pixels on either side: a ribbon of width w takes up w + 60 in all.
void Widgets::ribbon(Pen& pen, double cx, double cy, double w, uint32_t color) {
    const double h = 46, tail = 30;
    const double l = cx - w / 2, r = cx + w / 2;
    const uint32_t dark = Palette::darker(color, 0.3);
    const uint32_t line = Palette::outlineOf(color);
    // Tails behind the band.
    pen.poly({{l + 14, cy - h / 2 + 10}, {l - tail, cy - h / 2 + 10}, {l - tail + 14, cy + 4 + 6},
              {l - tail, cy + h / 2 + 8}, {l + 14, cy + h / 2 + 8}},
             Style::outlined(dark, line, 2));
    pen.poly({{r - 14, cy - h / 2 + 10}, {r + tail, cy - h / 2 + 10}, {r + tail - 14, cy + 4 + 6},
              {r + tail, cy + h / 2 + 8}, {r - 14, cy + h / 2 + 8}},
             Style::outlined(dark, line, 2));
    // The folds.
    pen.poly({{l, cy + h / 2}, {l + 14, cy + h / 2 + 8}, {l + 14, cy + h / 2}}, Style::flat(Palette::darker(color, 0.5)));
    // Each fold is a triangle between the band's lower corner and the tail, 14 wide and 8 high,
    // darker than both so that the tail seems to pass behind.
    pen.poly({{r, cy + h / 2}, {r - 14, cy + h / 2 + 8}, {r - 14, cy + h / 2}}, Style::flat(Palette::darker(color, 0.5)));
    // The band, slightly arched.
    pen.smoothPoly({{l, cy - h / 2 + 4}, {cx, cy - h / 2 - 6}, {r, cy - h / 2 + 4}, {r, cy + h / 2},
                    {cx, cy + h / 2 - 10}, {l, cy + h / 2}},
                   Style::outlined(color, line, 2));
    pen.smoothPoly({{l + 4, cy - h / 2 + 8}, {cx, cy - h / 2 - 1}, {r - 4, cy - h / 2 + 8}, {r - 4, cy - h / 2 + 14},
                    {cx, cy - h / 2 + 5}, {l + 4, cy - h / 2 + 14}},
                   Style::flat(0xFFFFFF, 0.22));
}

// The ribbon is added before the words so that they lie on top. The rim is derived from the player
// blue while the ribbon uses its default colour, so a change to one calls for a look at the other.
void Widgets::titleRibbon(platform::DisplayObjectContainer& parent, const std::string& title, double cx, double cy,
                          double w) {
    parent.addChild(decor([&](Pen& pen) { ribbon(pen, cx, cy, w); }));
    caption(parent,
            TextBox::rimmed(title, 28, 2.5, Palette::outlineOf(Palette::PLAYER)).at(cx - w / 2, cy - 22, w, 40));
}

// Covers the 800 by 600 stage from the pen's origin, so the pen must stand at the stage's top-left
// corner.
void Widgets::backdrop(Pen& pen, double alpha) { pen.rect(0, 0, 800, 600, Style::flat(0x0B0F18, alpha)); }

// The shade goes above the children the view already has and below those added later, so call it
// before adding what should stay bright. With takesClicks set, the shade itself is a pointer
// target over the whole stage.
void Widgets::dim(platform::MovieClip& view, double alpha, bool takesClicks) {
    auto shade = clip("dim", 0, 0, [alpha](Pen& pen) { backdrop(pen, alpha); });
    shade->setMouseEnabled(takesClicks);
    view.addChild(shade);
}

// An earned star is a shadow, a gold body and a small shifted highlight; an empty one is a faint
// slot of the same size. Outlines scale with r but never go below 1.2: r = 20 gives 1.8 for a
// filled star, r = 10 gives 1.2.
void Widgets::starShape(Pen& pen, double cx, double cy, double r, bool filled) {
    if (filled) {
        pen.star(cx, cy + 1.5, r, r * 0.5, 5, 0, Style::flat(0x000000, 0.25));
        pen.star(cx, cy, r, r * 0.5, 5, 0, Style::outlined(Palette::GOLD, Palette::GOLD_DARK, std::max(1.2, r * 0.09)));
        pen.star(cx - r * 0.08, cy - r * 0.12, r * 0.5, r * 0.25, 5, 0, Style::flat(Palette::GOLD_LIGHT, 0.9));
    } else {
        Style slot = Style::outlined(0xFFFFFF, 0x3B2A18, std::max(1.2, r * 0.08));
        // Set one by one because Style::alpha() would give the fill and the line the same opacity.
        slot.fillAlpha = 0.3;
        slot.lineAlpha = 0.55;
        pen.star(cx, cy, r, r * 0.5, 5, 0, slot);
    }
}

void Widgets::iconArrow(Pen& pen, double s, bool right, uint32_t color) {
    const double d = right ? 1 : -1;
    pen.poly({{-s * 0.3 * d, -s * 0.42}, {s * 0.38 * d, 0}, {-s * 0.3 * d, s * 0.42}, {-s * 0.3 * d, s * 0.16},
              {-s * 0.05 * d, 0}, {-s * 0.3 * d, -s * 0.16}},
             Style::outlined(color, Palette::outlineOf(Palette::BTN_BLUE), 1.5));
    // Covers most of the notch cut into the back of the first shape, along with the outline there.
    pen.poly({{-s * 0.25 * d, -s * 0.3}, {s * 0.26 * d, 0}, {-s * 0.25 * d, s * 0.3}}, Style::flat(color));
}

void Widgets::iconPause(Pen& pen, double s) {
    const Style st = Style::outlined(0xFFFFFF, 0x2A3140, 1.5);
    pen.roundRect(-s * 0.3, -s * 0.36, s * 0.22, s * 0.72, 2, st);
    pen.roundRect(s * 0.08, -s * 0.36, s * 0.22, s * 0.72, 2, st);
}

// Strokes have no outline of their own, so the hook is drawn twice, wide and dark and then
// narrower in white, leaving a rim of 0.03 s. The arc ends at 405 degrees, that is 45, at about
// (0.14 s, 0.02 s), which is where the line starts.
void Widgets::iconHelp(Pen& pen, double s) {
    // A question mark built from a hook and a dot.
    pen.arc(0, -s * 0.12, s * 0.2, 180, 405, s * 0.16, 0x2A3140);
    pen.line(s * 0.14, s * 0.02, 0, s * 0.14, s * 0.16, 0x2A3140);
    pen.arc(0, -s * 0.12, s * 0.2, 180, 405, s * 0.1, 0xFFFFFF);
    pen.line(s * 0.14, s * 0.02, 0, s * 0.14, s * 0.1, 0xFFFFFF);
    pen.circle(0, s * 0.33, s * 0.08, Style::outlined(0xFFFFFF, 0x2A3140, 1.2));
}

void Widgets::iconSpeaker(Pen& pen, double s, bool muted) {
    const Style st = Style::outlined(0xFFFFFF, 0x2A3140, 1.5);
    pen.poly({{-s * 0.38, -s * 0.13}, {-s * 0.2, -s * 0.13}, {s * 0.04, -s * 0.36}, {s * 0.04, s * 0.36},
              {-s * 0.2, s * 0.13}, {-s * 0.38, s * 0.13}},
             st);
    // Both dark strokes come before the red ones; otherwise the second dark stroke would cut
    // across the first red one.
    if (muted) {
        pen.line(s * 0.14, -s * 0.16, s * 0.42, s * 0.16, s * 0.12, 0x2A3140);
        pen.line(s * 0.14, s * 0.16, s * 0.42, -s * 0.16, s * 0.12, 0x2A3140);
        pen.line(s * 0.14, -s * 0.16, s * 0.42, s * 0.16, s * 0.07, 0xFF6A55);
        pen.line(s * 0.14, s * 0.16, s * 0.42, -s * 0.16, s * 0.07, 0xFF6A55);
    } else {
        pen.arc(s * 0.06, 0, s * 0.18, -45, 45, s * 0.07, 0xFFFFFF);
        pen.arc(s * 0.06, 0, s * 0.33, -45, 45, s * 0.07, 0xFFFFFF);
    }
}

void Widgets::iconNote(Pen& pen, double s, bool muted) {
    const Style st = Style::outlined(0xFFFFFF, 0x2A3140, 1.5);
    pen.poly({{-s * 0.14, -s * 0.28}, {s * 0.3, -s * 0.38}, {s * 0.3, -s * 0.24}, {-s * 0.14, -s * 0.14}}, st);
    pen.rect(-s * 0.14, -s * 0.26, s * 0.07, s * 0.5, st);
    pen.rect(s * 0.23, -s * 0.34, s * 0.07, s * 0.5, st);
    pen.ellipse(-s * 0.2, s * 0.25, s * 0.12, s * 0.09, st);
    pen.ellipse(s * 0.17, s * 0.16, s * 0.12, s * 0.09, st);
    // One slash is enough here, and it is drawn last so that it crosses the whole note.
    if (muted) {
        pen.line(-s * 0.38, -s * 0.38, s * 0.38, s * 0.38, s * 0.12, 0x2A3140);
        pen.line(-s * 0.38, -s * 0.38, s * 0.38, s * 0.38, s * 0.07, 0xFF6A55);
    }
}

void Widgets::iconCross(Pen& pen, double s, uint32_t color) {
    pen.capsule(-s * 0.3, -s * 0.3, s * 0.3, s * 0.3, s * 0.2, Style::outlined(color, 0x2A3140, 1.5));
    pen.capsule(-s * 0.3, s * 0.3, s * 0.3, -s * 0.3, s * 0.2, Style::outlined(color, 0x2A3140, 1.5));
    // Repaints the first bar without an outline, to hide the edge that the second bar's outline
    // drew across it.
    pen.capsule(-s * 0.3, -s * 0.3, s * 0.3, s * 0.3, s * 0.2, Style::flat(color));
}

void Widgets::iconCheck(Pen& pen, double s, uint32_t color) {
    pen.polyline({{-s * 0.32, 0}, {-s * 0.08, s * 0.24}, {s * 0.34, -s * 0.26}}, s * 0.26, 0x2A3140);
    pen.polyline({{-s * 0.32, 0}, {-s * 0.08, s * 0.24}, {s * 0.34, -s * 0.26}}, s * 0.16, color);
}

// The arc sweeps 290 degrees and leaves a gap of 70 for the arrowhead.
void Widgets::iconRestart(Pen& pen, double s) {
    pen.arc(0, 0, s * 0.28, -60, 230, s * 0.17, 0x2A3140);
    pen.arc(0, 0, s * 0.28, -60, 230, s * 0.1, 0xFFFFFF);
    // Must match the arc's starting angle above: the head sits on that end, at about (0.14 s,
    // -0.24 s).
    const double a = -60 * 3.14159265 / 180;
    const double ex = std::cos(a) * s * 0.28, ey = std::sin(a) * s * 0.28;
    pen.poly({{ex - s * 0.16, ey - s * 0.1}, {ex + s * 0.14, ey - s * 0.14}, {ex + s * 0.06, ey + s * 0.16}},
             Style::outlined(0xFFFFFF, 0x2A3140, 1.5));
}

void Widgets::iconPlay(Pen& pen, double s) {
    pen.poly({{-s * 0.22, -s * 0.32}, {s * 0.32, 0}, {-s * 0.22, s * 0.32}}, Style::outlined(0xFFFFFF, 0x2A3140, 1.5));
}

// The shackle is a half circle centred on the body's top edge; the body is drawn after it and
// covers its ends.
void Widgets::iconLock(Pen& pen, double s) {
    pen.arc(0, -s * 0.1, s * 0.2, 180, 360, s * 0.1, 0x3A3A3A);
    pen.roundRect(-s * 0.3, -s * 0.1, s * 0.6, s * 0.46, 3, Style::outlined(Palette::GOLD, Palette::GOLD_DARK, 1.5));
    pen.circle(0, s * 0.1, s * 0.06, Style::flat(0x4A3A20));
    pen.rect(-s * 0.025, s * 0.1, s * 0.05, s * 0.14, Style::flat(0x4A3A20));
}

void Widgets::iconFlag(Pen& pen, double s, uint32_t color) {
    pen.capsule(-s * 0.28, -s * 0.42, -s * 0.28, s * 0.42, s * 0.09, Style::outlined(Palette::WOOD, 1.2));
    pen.poly({{-s * 0.24, -s * 0.4}, {s * 0.36, -s * 0.28}, {-s * 0.24, -s * 0.04}}, Style::outlined(color, 1.5));
}

void Widgets::iconTrash(Pen& pen, double s) {
    const Style st = Style::outlined(0xFFFFFF, 0x2A3140, 1.5);
    pen.roundRect(-s * 0.26, -s * 0.18, s * 0.52, s * 0.56, 3, st);
    pen.roundRect(-s * 0.34, -s * 0.3, s * 0.68, s * 0.1, 2, st);
    pen.roundRect(-s * 0.1, -s * 0.38, s * 0.2, s * 0.09, 2, st);
    for (double xx : {-s * 0.12, 0.0, s * 0.12}) pen.line(xx, -s * 0.08, xx, s * 0.28, 1.5, 0x7A8494);
}

void Widgets::iconMenu(Pen& pen, double s) {
    const Style st = Style::outlined(0xFFFFFF, 0x2A3140, 1.2);
    for (double yy : {-s * 0.25, 0.0, s * 0.25}) pen.roundRect(-s * 0.32, yy - s * 0.06, s * 0.64, s * 0.12, 2, st);
}

// w and h are half extents, so the shield is s wide and 1.24 s high: 32 gives about 40 pixels,
// which fits the compact logo button's height of 44.
void Widgets::crest(Pen& pen, double s) {
    const double w = s * 0.5, h = s * 0.62;
    std::vector<Point> shield{{-w, -h}, {w, -h}, {w, h * 0.1}, {0, h}, {-w, h * 0.1}};
    pen.poly(shield, Style::outlined(Palette::PLAYER, Palette::GOLD_DARK, 2));
    pen.poly({{-w * 0.78, -h * 0.82}, {w * 0.78, -h * 0.82}, {w * 0.78, -h * 0.5}, {-w * 0.78, -h * 0.5}},
             Style::flat(0xFFFFFF, 0.22));
    // A small tower on the shield.
    const Style tower = Style::outlined(Palette::GOLD_LIGHT, Palette::GOLD_DARK, 1.2);
    pen.rect(-w * 0.34, -h * 0.3, w * 0.68, h * 0.78, tower);
    // The three battlements start at -0.42 w, -0.10 w and 0.22 w and are 0.2 w wide, so they end
    // at 0.42 w and stay symmetric.
    for (int i = 0; i < 3; ++i) pen.rect(-w * 0.42 + i * w * 0.32, -h * 0.46, w * 0.2, h * 0.18, tower);
    pen.roundRect(-w * 0.12, h * 0.14, w * 0.24, h * 0.34, w * 0.12, Style::flat(Palette::PLAYER_DARK));
}

std::shared_ptr<MovieClip> Widgets::backButton(double x, double y, const std::string& label) {
    ButtonDesign b = ButtonDesign::labelled(label, Palette::BTN_ORANGE, 150, 50, 20);
    // Moves the words right to make room for the arrow, which is centred 50 pixels left of the
    // middle.
    b.labelOffsetX = 14;
    b.icon = iconAt(-50, [](Pen& pen, ButtonLook) { iconArrow(pen, 26, false); });
    return button("back", x, y, b);
}

// The compact form sets no label and centres the crest; the wide one puts the crest at -54 and
// shifts the words right by 16.
std::shared_ptr<MovieClip> Widgets::logoButton(double x, double y, bool compact) {
    ButtonDesign b;
    b.width = compact ? 64 : 160;
    b.height = compact ? 44 : 50;
    b.color = Palette::SLATE_LIGHT;
    if (!compact) {
        b.label = "Tarnwick";
        b.labelSize = 18;
        b.labelOffsetX = 16;
    }
    b.icon = iconAt(compact ? 0 : -54, [compact](Pen& pen, ButtonLook) { crest(pen, compact ? 32 : 36); });
    return button("logoBtn", x, y, b);
}

// Sets width and height to the diameter, as buttonFace() takes the radius from the width.
std::shared_ptr<MovieClip> Widgets::roundButton(const std::string& name, double x, double y, double radius,
                                                uint32_t color, std::function<void(Pen&, ButtonLook)> icon) {
    ButtonDesign b;
    b.shape = ButtonDesign::Shape::Circle;
    b.width = b.height = radius * 2;
    b.color = color;
    b.icon = std::move(icon);
    return button(name, x, y, b);
}

// Wraps an icon so that it is drawn dx to the side. The result is called after this function has
// returned, so it owns the icon and a copy of dx; the save and restore keep the shift from leaking
// into later drawing.
std::function<void(Pen&, ButtonLook)> Widgets::iconAt(double dx, std::function<void(Pen&, ButtonLook)> icon) {
    return [dx, icon = std::move(icon)](Pen& pen, ButtonLook look) {
        pen.save();
        pen.translate(dx, 0);
        icon(pen, look);
        pen.restore();
    };
}

// Only builds the look: a plate for the value between two arrow buttons. The arrows reach 99
// pixels either side of the centre and leave a gap of 5 to the plate. Paging and the text belong
// to whoever finds backward, forward and stepperValue by name; 1/1 is just the starting text.
std::shared_ptr<MovieClip> Widgets::stepper(double x, double y) {
    auto st = container("stepper", x, y);
    st->addFrame([](platform::Graphics& g) {
        Pen pen(g);
        pen.roundRect(-52, -19, 104, 38, 19, Style::outlined(Palette::PARCHMENT_DARK, Palette::FRAME_WOOD, 2));
        pen.roundRect(-48, -16, 96, 12, 8, Style::flat(0xFFFFFF, 0.35));
    });
    auto arrow = [](bool right) {
        return [right](Pen& pen, ButtonLook) { iconArrow(pen, 22, right); };
    };
    st->addChild(roundButton("backward", -78, 0, 21, Palette::BTN_BLUE, arrow(false)));
    st->addChild(roundButton("forward", 78, 0, 21, Palette::BTN_BLUE, arrow(true)));
    caption(*st, TextBox::boldText("1/1", 20).named("stepperValue").at(-48, -13, 96, 28));
    return st;
}

} // namespace velmora::res
