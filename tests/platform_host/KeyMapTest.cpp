/*
 * Checks that SDL key symbols become the game's integer key codes, and that the key names used in
 * scripts resolve to those same codes. The first test pins KeyMap::toGameKey against literal
 * values, and the second builds on it by comparing KeyNames::codeOf with toGameKey, so the two
 * lookups cannot drift apart for the keys listed.
 */
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "platform/events/KeyboardEvent.hpp"
#include "platform/host/KeyMap.hpp"
#include "platform/host/KeyNames.hpp"

using platform::KeyMap;
namespace Keys = platform::Keys;

namespace {

TEST(KeyMap, DeviceKeysAndCommonCodes) {
    const std::vector<std::pair<int, std::optional<int>>> cases = {
        {SDLK_ESCAPE, Keys::BACK}, {SDLK_AC_BACK, Keys::BACK}, {SDLK_F1, Keys::MENU},
        {SDLK_MENU, Keys::MENU}, {SDLK_APPLICATION, Keys::MENU}, {SDLK_a, 'A'}, {SDLK_z, 'Z'},
        {SDLK_0, '0'}, {SDLK_9, '9'}, {SDLK_RETURN, Keys::ENTER}, {SDLK_SPACE, Keys::SPACE},
        {SDLK_DELETE, Keys::DELETE_KEY}, {SDLK_LEFT, 37}, {SDLK_DOWN, 40}, {SDLK_F2, 113},
        {SDLK_F12, 123}, {SDLK_KP_0, 96}, {SDLK_KP_9, 105}, {SDLK_VOLUMEUP, std::nullopt},
    };
    // A key without a game code must give an empty optional, as the volume key's row expects; a
    // numeric placeholder such as 0 would fail here.
    for (const auto& [sdl, code] : cases) EXPECT_EQ(KeyMap::toGameKey(sdl), code) << SDL_GetKeyName(sdl);
}

// A script's key by name reaches the game as that key pressed in the window does.
TEST(KeyMap, ScriptKeyNamesAreTheWindowsKeys) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"escape", SDLK_ESCAPE}, {"f1", SDLK_F1},       {"space", SDLK_SPACE}, {"enter", SDLK_RETURN},
        {"tab", SDLK_TAB},       {"backspace", SDLK_BACKSPACE}, {"delete", SDLK_DELETE}, {"up", SDLK_UP},
        {"right", SDLK_RIGHT},   {"p", SDLK_p},         {"h", SDLK_h},         {"1", SDLK_1},
        {"4", SDLK_4},           {"f5", SDLK_F5},       {"f12", SDLK_F12},
    };
    for (const auto& [name, sdl] : cases) {
        SCOPED_TRACE(name);
        // Two empty optionals compare equal, so without this check a name and a key that are both
        // unmapped would pass the comparison below.
        ASSERT_TRUE(platform::KeyNames::codeOf(name).has_value());
        EXPECT_EQ(platform::KeyNames::codeOf(name), KeyMap::toGameKey(sdl));
    }
}

} // namespace
