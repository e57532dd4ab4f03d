#pragma once
#include <string>

namespace platform {

// JSON's grammar allows numbers no double holds (1e400, a 400-digit integer), which the parser
// refuses outright, and with them the whole document. A store file takes such a number as the
// largest finite one of its sign, so that one bad value costs no more than itself; the readers
// then clamp it to their own range as they do every other value out of range.
class FiniteNumbers {
public:
    // Rewrites, in place, every number outside strings that overflows a double. True when any
    // was rewritten.
    static bool clampOverflows(std::string& json);
};

} // namespace platform
