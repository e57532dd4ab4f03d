#pragma once
#include <cstdint>
#include <string>

#include "platform/display/TextField.hpp"
#include "res/art/Palette.hpp"

namespace velmora::res {

// A text box as the screens use it. Coordinates are the box's top-left corner in its parent.
struct TextBox {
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

} // namespace velmora::res
