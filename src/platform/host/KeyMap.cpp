/*
 * Translates SDL's key codes and modifier bits into the ones the game uses, keeping no state
 * between calls. Keys without a regular pattern come from a table; runs of neighbouring keys are
 * computed by their distance from the first of the run.
 */
#include "platform/host/KeyMap.hpp"

#include <SDL_keycode.h>

#include <unordered_map>

#include "platform/events/KeyboardEvent.hpp"
#include "platform/input/InputEvent.hpp"

namespace platform {

std::optional<int> KeyMap::toGameKey(int sdlKey) {
    static const std::unordered_map<int, int> named = {
        {SDLK_ESCAPE, Keys::BACK}, {SDLK_AC_BACK, Keys::BACK},
        {SDLK_F1, Keys::MENU}, {SDLK_MENU, Keys::MENU}, {SDLK_APPLICATION, Keys::MENU},
        {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9}, {SDLK_RETURN, Keys::ENTER}, {SDLK_KP_ENTER, Keys::ENTER},
        {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17}, {SDLK_LALT, 18},
        {SDLK_RALT, 18}, {SDLK_PAUSE, 19}, {SDLK_CAPSLOCK, 20}, {SDLK_SPACE, Keys::SPACE},
        {SDLK_PAGEUP, 33}, {SDLK_PAGEDOWN, 34}, {SDLK_END, 35}, {SDLK_HOME, 36}, {SDLK_LEFT, 37},
        {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40}, {SDLK_INSERT, 45}, {SDLK_DELETE, Keys::DELETE_KEY},
        {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109}, {SDLK_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, 111}, {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188},
        {SDLK_MINUS, 189}, {SDLK_PERIOD, 190}, {SDLK_SLASH, 191}, {SDLK_BACKQUOTE, 192},
        {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
    };
    if (auto it = named.find(sdlKey); it != named.end()) return it->second;
    // SDL numbers the letters in sequence, so SDLK_c gives 'A' + 2, which is 67.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return 'A' + (sdlKey - SDLK_a);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return '0' + (sdlKey - SDLK_0);
    // F1 is in the table as the menu key, so the run starts at F2: F5 gives 113 + 3 = 116.
    if (sdlKey >= SDLK_F2 && sdlKey <= SDLK_F12) return 113 + (sdlKey - SDLK_F2);
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return 97 + (sdlKey - SDLK_KP_1);
    // SDL places keypad 0 after keypad 9, whereas the game's code for it comes before that of 1,
    // so it can't join the run above.
    if (sdlKey == SDLK_KP_0) return 96;
    return std::nullopt;
}

int KeyMap::modifiers(int sdlMod) {
    int flags = 0;
    // Each KMOD mask used here covers the left and the right key, so either sets the flag. Other
    // bits, such as Caps Lock, are dropped.
    if (sdlMod & KMOD_SHIFT) flags |= InputEvent::Shift;
    if (sdlMod & KMOD_CTRL) flags |= InputEvent::Control;
    if (sdlMod & KMOD_ALT) flags |= InputEvent::Alt;
    if (sdlMod & KMOD_GUI) flags |= InputEvent::Meta;
    return flags;
}

} // namespace platform
