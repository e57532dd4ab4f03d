#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "res/art/Palette.hpp"

namespace velmora::res {

class Pen;

// The frames of a button, in the order the controls number them (1..5).
enum class ButtonLook { Normal = 0, Over, Down, Disabled, Selected };

struct ButtonDesign {
    enum class Shape { RoundRect, Circle };
    // Ring: a gold ring around the face; Gold: a gold face; Dim: a darker face (a toggle that is off);
    // Lit: a choice of a switch, grey until chosen, then in its own colour inside the gold ring,
    // so that which choice is on reads at a glance.
    enum class SelectLook { Ring, Gold, Dim, Lit };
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

    // A rounded button with a label of its own size.
    static ButtonDesign labelled(std::string label, uint32_t color, double width, double height, double labelSize) {
        ButtonDesign b;
        b.width = width;
        b.height = height;
        b.color = color;
        b.label = std::move(label);
        b.labelSize = labelSize;
        return b;
    }
    // The same button with another label and face colour (pairs such as Yes and No).
    ButtonDesign relabelled(std::string newLabel, uint32_t newColor) const {
        ButtonDesign b = *this;
        b.label = std::move(newLabel);
        b.color = newColor;
        return b;
    }
};

} // namespace velmora::res
