#pragma once
#include <SDL_events.h>

#include <optional>

#include "platform/geom/Point.hpp"
#include "platform/input/MouseButton.hpp"

namespace platform {

class InputPath;
class StageView;

// Turns SDL's mouse and finger events into the stage's one pointer, through the stage view,
// posted to the input path: the game takes them at the next tick boundary.
//
// A finger on a touch screen drives the pointer exactly as the left mouse button does: down
// presses, motion moves, up releases. One finger at a time: others are ignored until it lifts.
// The mouse events SDL makes up from touches are dropped, so a tap is not delivered twice, and
// fingers on a touchpad (which moves the mouse anyway) are not taken as taps on the screen.
//
// The right and middle buttons press and release as their own buttons; the wheel turns at the
// pointer, in notches, up (away from the player) positive whatever the system's scroll direction.
//
// A press off the stage (over a keep-aspect bar, or outside a grabbed window) reaches nothing.
// A release goes through only when its press did, so a press that began on the stage always
// ends, wherever the pointer is let go. Each button keeps its own press.
class WindowPointer {
public:
    explicit WindowPointer(InputPath& input) : input_(input) {}

    // Handles a pointer event; false for events of other kinds.
    bool handle(const SDL_Event& e, const StageView& view);
    // Where the pointer (the mouse, or the finger that drives it) was last seen, in stage
    // coordinates, as soon as SDL reported it: pictures draw what follows the pointer there,
    // while the game hears it at the next tick boundary. Nothing before the first move.
    const std::optional<Point>& latest() const { return latest_; }

private:
    void handleFinger(const SDL_TouchFingerEvent& f, Uint32 type, const StageView& view);
    void handleWheel(const SDL_MouseWheelEvent& w, const StageView& view);
    void move(Point p);
    void press(Point p, const StageView& view, MouseButton button = MouseButton::Left);
    void release(Point p, MouseButton button = MouseButton::Left);
    static bool buttonOf(Uint8 sdlButton, MouseButton& button);
    bool& pressedFlag(MouseButton button);
    static bool fromTouchScreen(SDL_TouchID touch);

    InputPath& input_;
    std::optional<SDL_FingerID> finger_;
    std::optional<Point> latest_;
    bool pressed_ = false, pressedRight_ = false, pressedMiddle_ = false;
};

} // namespace platform
