#pragma once
#include <string>

namespace velmora {

// A real in its shortest decimal form without trailing zeros ("1", "2.5", "0.333", "-0.667"),
// with "NaN", "Infinity" and "-Infinity" for the special values.
std::string numberText(double v);

} // namespace velmora
