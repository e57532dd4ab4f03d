#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace velmora {

// The three ways an attribute of the configuration document becomes a value. They never fail:
// a missing or malformed attribute gives the conversion's neutral value, so one bad attribute
// cannot stop the parse.
class AttributeConversion {
public:
    // The text read as a number, then truncated toward zero and wrapped to a signed 32-bit
    // integer (modulo 2^32, as a script engine's int() does); a missing attribute, a text that
    // is no number, and infinities give 0.
    static int32_t integer(const pugi::xml_node& node, const char* name);
    // The text read as a 64-bit real; a missing attribute gives 0, a text that is no number NaN.
    static double real(const pugi::xml_node& node, const char* name);
    // The text unchanged; a missing attribute gives the empty text.
    static std::string text(const pugi::xml_node& node, const char* name);

    // Reads a text as a number: surrounding blanks are ignored, a blank text is 0, and besides
    // decimal numbers (with sign, fraction and exponent) "Infinity" and 0x hex are accepted.
    // Anything else is NaN.
    static double toNumber(std::string_view text);
    // Truncation toward zero with wrap-around into 32 bits; NaN and infinities give 0.
    static int32_t toInt32(double value);
};

} // namespace velmora
