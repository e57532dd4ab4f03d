#pragma once
#include <string>

#include "platform/input/KeyModifiers.hpp"
#include "platform/input/MouseButton.hpp"

namespace platform {

// One line of a headless script: at `atMs` of game time, do `verb`.
struct ScriptCommand {
    enum class Verb {
        Click, Press, Release, Move, Key, Deactivate, Activate, Resize, ClickOn, Screenshot, Dump,
        Wheel, KeyDown, KeyUp
    };

    int line = 0; // 1-based line number in the script's text
    long long atMs = 0;
    Verb verb = Verb::Click;
    bool hasPoint = false; // press/release without X Y act at the pointer
    double x = 0, y = 0;
    int keyCode = 0;
    int width = 0, height = 0;
    std::string argument; // the path of click-on, the file of screenshot and dump
    // click, press, release, click-on: the button, and modifier keys held for this line only.
    MouseButton button = MouseButton::Left;
    KeyModifiers held;
    int notches = 0;                     // wheel
    Modifier modifier = Modifier::Shift; // keydown, keyup
};

} // namespace platform
