/*
 * Finds the key code for a key's written name, ignoring case: first among fixed words, then as a
 * single letter or digit, then as a function key. A name that fits none of these gives nothing.
 */
#include "platform/host/KeyNames.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "platform/events/KeyboardEvent.hpp"

namespace platform {

namespace {
constexpr int kFirstFunctionKey = 112; // F1's usual code; F1 itself is the menu key here
constexpr int kLastFunctionKeyNumber = 12;
} // namespace

std::optional<int> KeyNames::codeOf(std::string_view name) {
    static const std::map<std::string, int> named = {
        {"back", Keys::BACK},   {"escape", Keys::BACK}, {"menu", Keys::MENU},   {"f1", Keys::MENU},
        {"space", Keys::SPACE}, {"enter", Keys::ENTER}, {"tab", 9},             {"backspace", 8},
        {"delete", Keys::DELETE_KEY}, {"left", 37},     {"up", 38},             {"right", 39},
        {"down", 40},
    };
    std::string lower(name);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (auto it = named.find(lower); it != named.end()) return it->second;
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return std::toupper(lower[0]);
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return lower[0];
    // At most two digits can follow the 'f', so std::stoi below neither overflows nor throws.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' &&
        std::all_of(lower.begin() + 1, lower.end(), [](unsigned char c) { return std::isdigit(c); })) {
        const int n = std::stoi(lower.substr(1));
        // "f5" gives 112 + 5 - 1 = 116, the code KeyMap gives for that key. "f05" and "f13" are
        // refused.
        if (lower[1] != '0' && n >= 2 && n <= kLastFunctionKeyNumber) return kFirstFunctionKey + n - 1;
    }
    return std::nullopt;
}

} // namespace platform
