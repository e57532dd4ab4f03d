#pragma once
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::parse {

// Whole-token number parsing for the command line and scripts: the entire text must be the
// number (no trailing junk, no leading '+' or blanks), otherwise nothing.
template <class T>
std::optional<T> integer(std::string_view s) {
    T value{};
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A real number in the usual forms: 12, -0.5, 1e3, 2.5E-2 (no hexadecimal, no "inf" or "nan").
// One too large for a double reads as the largest of its sign and one too small as zero, so a
// caller's range check names the limit.
inline std::optional<double> real(std::string_view s) {
    double value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::general);
    if (s.empty() || ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        const std::string text(s);
        value = std::strtod(text.c_str(), nullptr);
        if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
        return value;
    }
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// True for a text of digits (after an optional '-'): a whole number, whether or not it fits
// the type it is parsed into. It tells "too large" from "not a number" in messages.
inline bool wholeNumberText(std::string_view s) {
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The largest value of T, as a message shows a limit.
template <class T>
std::string maxText() {
    return std::to_string(std::numeric_limits<T>::max());
}

// A token from outside as a message quotes it: at most 40 characters (then "..."), and bytes
// that are not printable ASCII as '?', so one bad token stays one readable line.
inline std::string shown(std::string_view token) {
    constexpr size_t MAX = 40;
    std::string out = "'";
    for (size_t i = 0; i < token.size() && i < MAX; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (token.size() > MAX) out += "...";
    return out + "'";
}

} // namespace platform::parse
