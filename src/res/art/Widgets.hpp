#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.hpp"
#include "platform/display/TextField.hpp"
#include "res/art/ButtonDesign.hpp"
#include "res/art/Palette.hpp"
#include "res/art/Pen.hpp"
#include "res/art/TextBox.hpp"

namespace velmora::res {

// Builders shared by every family of symbols: clips, texts, five-frame buttons, panels.
class Widgets {
public:
    // A new clip with one frame drawn by `draw`.
    static std::shared_ptr<platform::MovieClip> clip(const std::function<void(Pen&)>& draw);
    // A named clip with one frame, placed at (x, y).
    static std::shared_ptr<platform::MovieClip> clip(const std::string& name, double x, double y,
                                                     const std::function<void(Pen&)>& draw);
    // A clip of `count` frames; `draw` paints the frame with index 0 .. count - 1.
    static std::shared_ptr<platform::MovieClip> frames(int count, const std::function<void(Pen&, int)>& draw);
    // A clip drawn once that never takes the pointer (frames, wells, badges behind the controls).
    static std::shared_ptr<platform::MovieClip> decor(const std::function<void(Pen&)>& draw);
    // An empty clip holding other parts, named and placed where the screens look it up.
    static std::shared_ptr<platform::MovieClip> container(const std::string& name, double x = 0, double y = 0);
    // Lets the pointer pass through a part and everything in it (overlays that only show things).
    static void ignorePointer(platform::DisplayObjectContainer& part);
    static std::shared_ptr<platform::TextField> text(const TextBox& design);
    // Adds a caption that never takes the pointer.
    static void caption(platform::DisplayObjectContainer& parent, TextBox design);

    // A five-frame button centred on its origin: normal, over (lighter), down (darker and 2 px
    // lower), disabled (grey, faded), selected (gold ring or gold face).
    static std::shared_ptr<platform::MovieClip> button(const ButtonDesign& design);
    static std::shared_ptr<platform::MovieClip> button(const std::string& name, double x, double y,
                                                       const ButtonDesign& design);

    // Controls that several screens share, each named as the screens expect.
    static std::shared_ptr<platform::MovieClip> backButton(double x, double y, const std::string& label = "Back");
    static std::shared_ptr<platform::MovieClip> logoButton(double x, double y, bool compact = false);
    // A page stepper: `backward` and `forward` buttons around the text `stepperValue`.
    static std::shared_ptr<platform::MovieClip> stepper(double x, double y);
    // A small round icon button.
    static std::shared_ptr<platform::MovieClip> roundButton(const std::string& name, double x, double y, double radius,
                                                            uint32_t color,
                                                            std::function<void(Pen&, ButtonLook)> icon);
    // A button icon drawn `dx` pixels beside the face's centre (left of a label, mostly).
    static std::function<void(Pen&, ButtonLook)> iconAt(double dx, std::function<void(Pen&, ButtonLook)> icon);

    // Drawing helpers.
    static void buttonFace(Pen& pen, const ButtonDesign& design, ButtonLook look);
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
    // The same shade as a child of its own, named "dim", under what `view` shows: on a screen
    // that shows more than the stage it is stretched over all of it (a flat fill loses nothing).
    // It takes the clicks that land on it only when `takesClicks`.
    static void dim(platform::MovieClip& view, double alpha = 0.55, bool takesClicks = false);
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

private:
    static void place(platform::DisplayObject& object, const std::string& name, double x, double y);
};

} // namespace velmora::res
