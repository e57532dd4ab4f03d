#pragma once
#include <array>
#include <memory>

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
    using Tones = std::array<platform::Graphics, 3>;
    // The three fills of a stick of one size, drawn once for the run and shared by every stick
    // of that size (a battle has a hundred of them): they never change once drawn.
    static std::shared_ptr<const Tones> tonesFor(double width, double height);

    std::shared_ptr<const Tones> tones_;
};

} // namespace velmora::res
