#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.hpp"
#include "platform/display/TextField.hpp"
#include "res/art/Palette.hpp"
#include "res/art/Pen.hpp"

namespace velmora::res {

// The frames of a button, in the order the controls number them (1..5).
enum class ButtonLook { Normal = 0, Over, Down, Disabled, Selected };

// A text box as the screens use it. Coordinates are the box's top-left corner in its parent.
struct TextSpec {
    std::string name;
    std::string text;
    double x = 0, y = 0, width = 100, height = 24;
    double size = 16;
    uint32_t color = Palette::INK;
    bool bold = false;
    platform::TextFormat::Align align = platform::TextFormat::Align::Center;
    double outline = 0;
    uint32_t outlineColor = 0x1A1410;
    bool html = false;
    bool wrap = false;
};

struct ButtonSpec {
    enum class Shape { RoundRect, Circle };
    // Ring: a gold ring around the face; Gold: a gold face; Dim: a darker face (a toggle that is off).
    enum class SelectLook { Ring, Gold, Dim };
    double width = 180, height = 52;
    Shape shape = Shape::RoundRect;
    uint32_t color = Palette::BTN_BLUE;
    std::string label;       // when set, a text child `label` carries it
    double labelSize = 20;
    double labelOffsetX = 0; // the label's centre, relative to the button's centre
    double labelOffsetY = 0;
    SelectLook selectLook = SelectLook::Ring;
    // Draws the icon (in the button's own coordinates, centre at 0, 0) for a look.
    std::function<void(Pen&, ButtonLook)> icon;
};

// Builders shared by every family of symbols: clips, texts, five-frame buttons, panels.
class Widgets {
public:
    // A new clip with one frame drawn by `draw`.
    static std::shared_ptr<platform::MovieClip> clip(const std::function<void(Pen&)>& draw);
    // A named clip with one frame, placed at (x, y).
    static std::shared_ptr<platform::MovieClip> clip(const std::string& name, double x, double y,
                                                     const std::function<void(Pen&)>& draw);
    static std::shared_ptr<platform::TextField> text(const TextSpec& spec);
    // Adds a caption that never takes the pointer.
    static void caption(platform::DisplayObjectContainer& parent, TextSpec spec);

    // A five-frame button centred on its origin: normal, over (lighter), down (darker and 2 px
    // lower), disabled (grey, faded), selected (gold ring or gold face).
    static std::shared_ptr<platform::MovieClip> button(const ButtonSpec& spec);
    static std::shared_ptr<platform::MovieClip> button(const std::string& name, double x, double y,
                                                       const ButtonSpec& spec);

    // Controls that several screens share, each named as the screens expect.
    static std::shared_ptr<platform::MovieClip> backButton(double x, double y, const std::string& label = "Back");
    static std::shared_ptr<platform::MovieClip> logoButton(double x, double y, bool compact = false);
    // A page stepper: `backward` and `forward` buttons around the text `stepperValue`.
    static std::shared_ptr<platform::MovieClip> stepper(double x, double y);
    // A small round icon button.
    static std::shared_ptr<platform::MovieClip> roundButton(const std::string& name, double x, double y, double radius,
                                                            uint32_t color,
                                                            std::function<void(Pen&, ButtonLook)> icon);

    // Drawing helpers.
    static void buttonFace(Pen& pen, const ButtonSpec& spec, ButtonLook look);
    // A parchment panel in a wooden frame.
    static void panel(Pen& pen, double x, double y, double w, double h);
    // A dark slate panel (in-battle bars).
    static void slatePanel(Pen& pen, double x, double y, double w, double h, double radius = 12);
    // A blue ribbon with folded ends, centred on (cx, cy); the title is a separate text.
    static void ribbon(Pen& pen, double cx, double cy, double w, uint32_t color = Palette::PLAYER);
    // Adds a ribbon with a title text over it.
    static void titleRibbon(platform::DisplayObjectContainer& parent, const std::string& title, double cx,
                            double cy, double w);
    // The translucent dark cover behind a screen's panel (the whole stage).
    static void backdrop(Pen& pen, double alpha = 0.55);
    static void starShape(Pen& pen, double cx, double cy, double r, bool filled);

    // Common icons, drawn at (0, 0), about `size` pixels wide.
    static void iconArrow(Pen& pen, double size, bool right, uint32_t color = 0xFFFFFF);
    static void iconPause(Pen& pen, double size);
    static void iconHelp(Pen& pen, double size);
    static void iconSpeaker(Pen& pen, double size, bool muted);
    static void iconNote(Pen& pen, double size, bool muted);
    static void iconCross(Pen& pen, double size, uint32_t color = 0xFFFFFF);
    static void iconCheck(Pen& pen, double size, uint32_t color = 0xFFFFFF);
    static void iconRestart(Pen& pen, double size);
    static void iconPlay(Pen& pen, double size);
    static void iconLock(Pen& pen, double size);
    static void iconFlag(Pen& pen, double size, uint32_t color);
    static void iconTrash(Pen& pen, double size);
    static void iconMenu(Pen& pen, double size);
    // The sponsor's crest (the logo buttons).
    static void crest(Pen& pen, double size);
};

} // namespace velmora::res
