#pragma once
#include "platform/display/Sprite.hpp"
#include "platform/geom/Rectangle.hpp"

namespace velmora {

// One shown tutorial step: the picture "velmora.guid.res.Step" + n placed at (x, y), and an
// invisible mask over the whole stage except the picture's `frame` rectangle, so that only
// what the step points at takes the pointer. The step itself sits at the stage origin.
class Step : public platform::Sprite {
public:
    static constexpr const char* GUID_PREFIX = "velmora.guid.res.Step";

    Step(int number, double x, double y);

    int number() const { return number_; }
    // The highlighted rectangle, in stage coordinates.
    const platform::Rectangle& highlight() const { return highlight_; }

private:
    void drawMask(double stageWidth, double stageHeight);

    int number_;
    platform::Rectangle highlight_;
};

} // namespace velmora
