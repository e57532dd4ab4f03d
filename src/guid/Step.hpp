#pragma once
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/geom/Rectangle.hpp"

namespace velmora {

// One shown tutorial step: the picture "velmora.guid.res.Step" + n placed at (x, y), and an
// invisible mask over the whole stage except the picture's `frame` rectangle and the areas
// kept open for the whole guide (the war bar's pause and help buttons), so that only what the
// step points at, and the way to stop the battle, take the pointer. The step itself sits at
// the stage origin. On a screen that shows more than the stage, the shade and the mask go on
// over the screen beside it (fitScreen), so the ground there is shaded and takes no click.
class Step : public platform::Sprite {
public:
    static constexpr const char* GUID_PREFIX = "velmora.guid.res.Step";
    static constexpr const char* SHADE_CLASS = "velmora.guid.res.StepShade";

    Step(int number, double x, double y, std::vector<platform::Rectangle> keptOpen = {});

    int number() const { return number_; }
    // The highlighted rectangle, in stage coordinates.
    const platform::Rectangle& highlight() const { return highlight_; }
    // Redraws the mask with these areas open besides the highlight.
    void setKeptOpen(std::vector<platform::Rectangle> areas);
    // Covers the screen as the stage shows it now (after a change of the window's size).
    void fitScreen();

private:
    // What the screen shows, in stage coordinates (the stage itself off stage or headless).
    static platform::Rectangle screenArea();
    void drawMask(const platform::Rectangle& screen);
    // The shade over the screen's bands beside the stage, stretched from the library's piece.
    void shadeBeside(const platform::Rectangle& screen);

    int number_;
    platform::Rectangle highlight_;
    std::vector<platform::Rectangle> keptOpen_;
    std::shared_ptr<platform::Sprite> beside_; // made on the first screen wider or taller than the stage
};

} // namespace velmora
