#pragma once

namespace platform {

class DisplayObject;

// Does ahead what the first drawing of a scene would otherwise do inside a frame: every visible
// object's vector drawing is compiled and every visible text is laid out (the very first text
// of a process also loads the fonts, several milliseconds). Nothing changes in how anything
// looks. Called while a screen loads, so that the screen's first frame costs what later ones do.
class DrawingWarmUp {
public:
    static void prepare(const DisplayObject& root);
};

} // namespace platform
