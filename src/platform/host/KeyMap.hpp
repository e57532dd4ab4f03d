#pragma once
#include <optional>

namespace platform {

// Desktop keys as the game sees them. Escape (and a keyboard's Back key) is the device's back
// key, F1 and the Menu/Application key its menu key; the rest keep the usual key codes of the
// game's runtime (letters as upper-case ASCII, digits, arrows 37-40, F-keys 112-123, ...).
class KeyMap {
public:
    // `sdlKey` is an SDL_Keycode. Nothing for keys the game has no code for.
    static std::optional<int> toGameKey(int sdlKey);
    // SDL's modifier state (SDL_Keymod) as InputEvent's modifier flags.
    static int modifiers(int sdlMod);
};

} // namespace platform
