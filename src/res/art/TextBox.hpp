#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "platform/display/TextField.hpp"
#include "res/art/Palette.hpp"

namespace velmora::res {

// A text box as the screens use it. Coordinates are the box's top-left corner in its parent.
// The screens' texts come in two looks, bold() and rimmed(); the chained copies below then place
// and adjust one, so a box reads as a single line.
struct TextBox {
    using Align = platform::TextFormat::Align;

    std::string name;
    std::string text;
    double x = 0, y = 0, width = 100, height = 24;
    double size = 16;
    uint32_t color = Palette::INK;
    bool bold = false;
    Align align = Align::Center;
    double outline = 0;
    uint32_t outlineColor = 0x1A1410;
    bool html = false;
    bool wrap = false;

    // Bold text, ink on parchment unless another colour is given.
    static TextBox boldText(std::string text, double size, uint32_t color = Palette::INK) {
        TextBox t;
        t.text = std::move(text);
        t.size = size;
        t.color = color;
        t.bold = true;
        return t;
    }
    // Bold white text inside a dark rim, readable over any ground (counts, labels on faces).
    static TextBox rimmed(std::string text, double size, double rimWidth, uint32_t rimColor) {
        return boldText(std::move(text), size, 0xFFFFFF).rim(rimWidth, rimColor);
    }

    // Each returns a changed copy.
    TextBox at(double left, double top, double w, double h) const {
        return with([&](TextBox& t) {
            t.x = left;
            t.y = top;
            t.width = w;
            t.height = h;
        });
    }
    TextBox named(std::string n) const { return with([&](TextBox& t) { t.name = std::move(n); }); }
    TextBox aligned(Align a) const { return with([&](TextBox& t) { t.align = a; }); }
    TextBox rim(double w, uint32_t c) const {
        return with([&](TextBox& t) {
            t.outline = w;
            t.outlineColor = c;
        });
    }
    // Several lines, broken at the box's width.
    TextBox wrapping() const { return with([](TextBox& t) { t.wrap = true; }); }
    // The text is the game's rich-text markup.
    TextBox markup() const { return with([](TextBox& t) { t.html = true; }); }

private:
    template <class F>
    TextBox with(F change) const {
        TextBox t = *this;
        change(t);
        return t;
    }
};

} // namespace velmora::res
