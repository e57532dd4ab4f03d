#pragma once
#include <cstdint>

namespace platform {

class InputRouter;

// Keeps the stage's modifier keys (shift, ctrl, alt, either side) in step with the keyboard
// state SDL reports on each key event, so a pointer event or a key that follows reads them.
// Each change reaches the input router as one key going down or up, as a script gives it.
class WindowModifiers {
public:
    // `sdlMod` is the SDL_Keymod of a key event.
    static void follow(uint16_t sdlMod, InputRouter& input);
};

} // namespace platform
