#pragma once
#include <string>

namespace platform {

// One line of a headless script: at `atMs` of game time, do `verb`.
struct ScriptCommand {
    enum class Verb { Click, Press, Release, Move, Key, Deactivate, Activate, Resize, ClickOn, Screenshot, Dump };

    int line = 0; // 1-based line number in the script's text
    long long atMs = 0;
    Verb verb = Verb::Click;
    bool hasPoint = false; // press/release without X Y act at the pointer
    double x = 0, y = 0;
    int keyCode = 0;
    int width = 0, height = 0;
    std::string argument; // the path of click-on, the file of screenshot and dump
};

} // namespace platform
