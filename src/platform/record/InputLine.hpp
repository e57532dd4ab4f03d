#pragma once
#include <string>
#include <vector>

namespace platform {

// One input of a battle as its file keeps it: at battle tick `tick`, an input of `kind` with its
// numbers (stage coordinates, a key code, a window size), e.g. "412 pointerDown 231.5 270 0 0".
struct InputLine {
    long long tick = 0;
    std::string kind;
    std::vector<double> args;

    bool operator==(const InputLine&) const = default;
};

} // namespace platform
