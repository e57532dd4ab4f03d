#pragma once
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/geom/Rectangle.hpp"

namespace velmora {

// One shown tutorial step: the picture "velmora.guid.res.Step" + n placed at (x, y), and an
// invisible mask over the whole stage except the picture's `frame` rectangle and the areas
// kept open for the whole guide (the war bar's pause and help buttons), so that only what the
// step points at, and the way to stop the battle, take the pointer. The step itself sits at
// the stage origin.
class Step : public platform::Sprite {
public:
    static constexpr const char* GUID_PREFIX = "velmora.guid.res.Step";

    Step(int number, double x, double y, std::vector<platform::Rectangle> keptOpen = {});

    int number() const { return number_; }
    // The highlighted rectangle, in stage coordinates.
    const platform::Rectangle& highlight() const { return highlight_; }
    // Redraws the mask with these areas open besides the highlight.
    void setKeptOpen(std::vector<platform::Rectangle> areas);

private:
    void drawMask(double stageWidth, double stageHeight);

    int number_;
    platform::Rectangle highlight_;
    std::vector<platform::Rectangle> keptOpen_;
};

} // namespace velmora
