#include "platform/host/WindowPointer.hpp"

#include <SDL.h>

#include "platform/host/KeyMap.hpp"
#include "platform/host/StageView.hpp"
#include "platform/input/InputPath.hpp"

namespace platform {

bool WindowPointer::handle(const SDL_Event& e, const StageView& view) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) move(view.toStage(e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton button;
        if (e.button.which == SDL_TOUCH_MOUSEID || !buttonOf(e.button.button, button)) return true;
        const Point p = view.toStage(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) press(p, view, button);
        else release(p, button);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e.tfinger, e.type, view);
        return true;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) handleWheel(e.wheel, view);
        return true;
    default: return false;
    }
}

void WindowPointer::handleFinger(const SDL_TouchFingerEvent& f, Uint32 type, const StageView& view) {
    if (!fromTouchScreen(f.touchId)) return;
    const Point p = view.fractionToStage(f.x, f.y);
    if (type == SDL_FINGERDOWN) {
        if (finger_) return; // a second finger while the first is down
        finger_ = f.fingerId;
        press(p, view);
        return;
    }
    if (!finger_ || *finger_ != f.fingerId) return;
    if (type == SDL_FINGERMOTION) {
        move(p);
        return;
    }
    finger_.reset();
    release(p);
}

// Touchpads report fingers too, in their own coordinates; they also move the mouse, which is
// the pointer they mean. A device SDL does not know (events made by a test) counts as a screen.
// SDL looks touch devices up through its video driver, and crashes without one.
bool WindowPointer::fromTouchScreen(SDL_TouchID touch) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(touch);
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

// Over the picture only, like a press. The wheel turns in notches, up (away from the player)
// positive: a "natural" scroll setting flips what the system reports, the player's hand did not.
void WindowPointer::handleWheel(const SDL_MouseWheelEvent& w, const StageView& view) {
    const Point p = view.toStage(w.mouseX, w.mouseY);
    if (!view.onScreen(p)) return;
    const int notches = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
    if (notches != 0) input_.post(InputEvent::wheel(p.x, p.y, notches, KeyMap::modifiers(SDL_GetModState())));
}

void WindowPointer::move(Point p) {
    latest_ = p;
    input_.post(InputEvent::pointer(InputEvent::Kind::PointerMove, p.x, p.y, InputEvent::Primary,
                                    KeyMap::modifiers(SDL_GetModState())));
}

bool WindowPointer::buttonOf(Uint8 sdlButton, MouseButton& button) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = MouseButton::Left; return true;
    case SDL_BUTTON_RIGHT: button = MouseButton::Right; return true;
    case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; return true;
    default: return false; // the side buttons: nothing in the game answers them
    }
}

bool& WindowPointer::pressedFlag(MouseButton button) {
    switch (button) {
    case MouseButton::Right: return pressedRight_;
    case MouseButton::Middle: return pressedMiddle_;
    case MouseButton::Left: break;
    }
    return pressed_;
}

void WindowPointer::press(Point p, const StageView& view, MouseButton button) {
    if (!view.onScreen(p)) return;
    move(p);
    input_.post(InputEvent::pointer(InputEvent::Kind::PointerDown, p.x, p.y, InputEvent::buttonOf(button),
                                    KeyMap::modifiers(SDL_GetModState())));
    pressedFlag(button) = true;
}

void WindowPointer::release(Point p, MouseButton button) {
    move(p);
    bool& pressed = pressedFlag(button);
    if (!pressed) return;
    pressed = false;
    input_.post(InputEvent::pointer(InputEvent::Kind::PointerUp, p.x, p.y, InputEvent::buttonOf(button),
                                    KeyMap::modifiers(SDL_GetModState())));
}

} // namespace platform
