#pragma once
#include <SDL_events.h>

#include <optional>

#include "platform/geom/Point.hpp"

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
// A press off the stage (over a keep-aspect bar, or outside a grabbed window) reaches nothing.
// A release goes through only when its press did, so a press that began on the stage always
// ends, wherever the pointer is let go.
class WindowPointer {
public:
    explicit WindowPointer(InputPath& input) : input_(input) {}

    // Handles a pointer event; false for events of other kinds.
    bool handle(const SDL_Event& e, const StageView& view);

private:
    void handleFinger(const SDL_TouchFingerEvent& f, Uint32 type, const StageView& view);
    void handleWheel(const SDL_MouseWheelEvent& w, const StageView& view);
    void move(Point p);
    void press(Point p, const StageView& view);
    void release(Point p);
    static bool fromTouchScreen(SDL_TouchID touch);

    InputPath& input_;
    std::optional<SDL_FingerID> finger_;
    bool pressed_ = false;
};

} // namespace platform
