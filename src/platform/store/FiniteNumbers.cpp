/*
 * Scans JSON text once from left to right, stepping over strings, and puts a finite literal in
 * place of each number that strtod turns into infinity. The stretches between replacements are
 * copied unchanged, and text without an overflow is not rewritten.
 */
#include "platform/store/FiniteNumbers.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr const char* LARGEST = "1.7976931348623157e308";

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The index just past the string that starts at `start` (a quote), escapes included.
size_t skipString(const std::string& text, size_t start) {
    size_t i = start + 1;
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    // For an unterminated string this index lies past the end of the text, which ends the caller's
    // loop.
    return i + 1;
}

// Whether the token reads in full as a number too large for a double.
bool overflows(const std::string& token) {
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    // A malformed run such as 1e400-2 is not consumed in full, so it stays as it was.
    return end == token.c_str() + token.size() && std::isinf(value);
}

} // namespace

bool FiniteNumbers::clampOverflows(std::string& json) {
    std::string out;
    bool changed = false;
    size_t copied = 0, i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '"') {
            i = skipString(json, i);
            continue;
        }
        if (c != '-' && !(c >= '0' && c <= '9')) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < json.size() && isNumberChar(json[end])) ++end;
        const std::string token = json.substr(i, end - i);
        if (overflows(token)) {
            out.append(json, copied, i - copied);
            // LARGEST has no sign, so -1e400 becomes -1.7976931348623157e308.
            if (token[0] == '-') out += '-';
            out += LARGEST;
            copied = end;
            changed = true;
        }
        i = end;
    }
    if (!changed) return false;
    out.append(json, copied, std::string::npos);
    json = std::move(out);
    return true;
}

} // namespace platform
