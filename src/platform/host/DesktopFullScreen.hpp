#pragma once
#include <SDL_rect.h>

#include <string>

struct SDL_Window;

namespace platform {

// Puts the window in and out of full screen so that what SDL then reports is what is shown.
//
// With a window manager (and with every video driver but X11) SDL's desktop full screen does
// it. On a bare X server (a kiosk, a plain X session, xvfb-run) nobody answers SDL's request:
// the window stays where it was while SDL reports the screen's size, and from then on even its
// windowed size. There the window is instead made borderless and laid over the display's
// bounds, which X does at once, and put back where and as big as it was afterwards.
class DesktopFullScreen {
public:
    explicit DesktopFullScreen(SDL_Window* window);

    // Returns false (with SDL's reason in `error`) when the switch failed; the state is kept.
    bool set(bool on, std::string& error);
    bool on() const { return on_; }
    // Whether a window manager (or the driver itself) does full screen for us.
    bool managed() const { return managed_; }

private:
    bool setManaged(bool on, std::string& error);
    void setByHand(bool on);
    static bool windowManagerRuns(SDL_Window* window);

    SDL_Window* window_;
    bool managed_;
    bool on_ = false;
    SDL_Rect windowed_{}; // where the window was before a full screen by hand
};

} // namespace platform
