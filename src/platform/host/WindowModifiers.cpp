/*
 * Compares shift, ctrl and alt in the reported state with what the router holds, and sends it only
 * the differences.
 */
#include "platform/host/WindowModifiers.hpp"

#include <SDL_keycode.h>

#include "platform/input/InputRouter.hpp"

namespace platform {

void WindowModifiers::follow(uint16_t sdlMod, InputRouter& input) {
    struct Pair {
        Modifier modifier;
        uint16_t mask;
    };
    static constexpr Pair pairs[] = {
        {Modifier::Shift, KMOD_SHIFT}, {Modifier::Ctrl, KMOD_CTRL}, {Modifier::Alt, KMOD_ALT}};
    for (const auto& p : pairs) {
        const bool down = (sdlMod & p.mask) != 0;
        // With both shifts down, letting one go leaves a mask bit set: nothing is sent.
        if (down == input.modifiers().held(p.modifier)) continue;
        if (down) input.modifierDown(p.modifier);
        else input.modifierUp(p.modifier);
    }
}

} // namespace platform
