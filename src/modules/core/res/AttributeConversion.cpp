/*
 * Turns attribute text into values in up to two stages: toNumber trims the text and picks the hex
 * or the decimal reader, and toInt32 folds the resulting double into 32 bits. integer() runs both
 * stages, while real() stops after the first, so a malformed text comes out of real() as NaN but
 * out of integer() as 0. Nothing is kept between calls.
 */
#include "modules/core/res/AttributeConversion.hpp"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Sums in a double, so a long digit string loses low bits instead of overflowing. "1F" gives 1 *
// 16 + 15 = 31; a sign or blank among the digits gives NaN.
double hexValue(std::string_view digits) {
    if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::numeric_limits<double>::quiet_NaN();
        v = v * 16 + d;
    }
    return v;
}

double decimalValue(std::string_view s) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double sign = 1;
    // from_chars takes no leading plus, so the sign comes off here. A second sign then fails the
    // digit check below: "--5" is NaN.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        if (s.front() == '-') sign = -1;
        s.remove_prefix(1);
    }
    if (s == "Infinity") return sign * std::numeric_limits<double>::infinity();
    // from_chars alone would also take "inf" and "nan": a number starts with a digit or a point.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return nan;
    double v = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The whole text must be used up: "12px" stops at the p and is NaN, not 12.
    if (end != s.data() + s.size()) return nan;
    if (err == std::errc::result_out_of_range) {
        // The grammar matched but the value under- or overflows: strtod rounds it to 0 or to
        // infinity, as a script engine reads such numbers.
        const std::string copy(s);
        return sign * std::strtod(copy.c_str(), nullptr);
    }
    if (err != std::errc()) return nan;
    return sign * v;
}

} // namespace

double AttributeConversion::toNumber(std::string_view text) {
    const std::string_view s = trimmed(text);
    if (s.empty()) return 0;
    // A bare "0x" or a signed "-0x10" goes to the decimal reader, which stops at the x and gives
    // NaN.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return hexValue(s.substr(2));
    return decimalValue(s);
}

int32_t AttributeConversion::toInt32(double value) {
    if (!std::isfinite(value)) return 0;
    const double truncated = std::trunc(value);
    const double modulus = 4294967296.0;
    // Reducing before the cast matters, because casting a double outside the target's range is
    // undefined. fmod keeps the sign, hence the correction: -1 becomes 4294967295, whose bits read
    // as -1 again, and 3000000000 becomes -1294967296.
    double wrapped = std::fmod(truncated, modulus);
    if (wrapped < 0) wrapped += modulus;
    const auto bits = static_cast<uint32_t>(wrapped);
    return static_cast<int32_t>(bits);
}

int32_t AttributeConversion::integer(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return 0;
    return toInt32(toNumber(a.value()));
}

double AttributeConversion::real(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return 0;
    return toNumber(a.value());
}

std::string AttributeConversion::text(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? std::string(a.value()) : std::string();
}

} // namespace velmora
