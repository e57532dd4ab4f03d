#pragma once
#include "platform/display/MovieClip.hpp"

namespace velmora::res {

// The fill of a health bar. The bar's owner scales it horizontally by the share of health left;
// the stick reads that scale when it is drawn and turns from green to yellow to red as it empties.
class HealthStick : public platform::MovieClip {
public:
    HealthStick(double width, double height);

    // Which fill the stick shows for a share of health: 0 green, 1 yellow, 2 red.
    static int toneFor(double ratio);
    void renderContent(cairo_t* cr) const override;
    bool vectorContent(platform::VectorContent& out) const override;

private:
    platform::Graphics tones_[3];
};

} // namespace velmora::res
