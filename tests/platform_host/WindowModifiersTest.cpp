#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/display/Stage.hpp"
#include "platform/host/WindowModifiers.hpp"
#include "platform/input/InputRouter.hpp"

using namespace platform;

namespace {

// The keyboard's modifier state, as SDL reports it with each key event, becomes the stage's.
TEST(WindowModifiers, FollowTheKeyboardStateEitherSide) {
    auto stage = Stage::create();
    InputRouter& input = stage->input();
    struct Step {
        uint16_t sdlMod;
        KeyModifiers expected;
    };
    const Step steps[] = {
        {KMOD_LSHIFT, {.shift = true}},
        {KMOD_LSHIFT | KMOD_RCTRL, {.shift = true, .ctrl = true}},
        {KMOD_RSHIFT | KMOD_RCTRL, {.shift = true, .ctrl = true}}, // left let go while right is down
        {KMOD_RCTRL | KMOD_NUM | KMOD_CAPS, {.ctrl = true}},     // the locks are no modifiers
        {KMOD_LALT, {.alt = true}},
        {KMOD_NONE, {}},
    };
    for (const auto& s : steps) {
        WindowModifiers::follow(s.sdlMod, input);
        EXPECT_EQ(input.modifiers(), s.expected) << "mod " << s.sdlMod;
    }
}

} // namespace
