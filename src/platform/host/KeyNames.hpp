#pragma once
#include <optional>
#include <string_view>

namespace platform {

// Keys by the names a script gives them, as the window delivers them to the game: `escape`
// (or `back`) is the device's back key and `f1` (or `menu`) its menu key, as they are in the
// window; `space`, `enter`, `tab`, `backspace`, `delete`, the arrows `left` `up` `right` `down`,
// `f2` to `f12`, the letters `a` to `z` and the digits `0` to `9` keep their usual key codes.
// Names are matched without regard to case.
class KeyNames {
public:
    static std::optional<int> codeOf(std::string_view name);
};

} // namespace platform
