#include "platform/host/DesktopFullScreen.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace platform {

namespace {

// The window a running EWMH window manager names on the root window and on itself. A property
// left behind by a manager that has gone names a window that is gone too, or one that does not
// name itself.
Window checkWindow(Display* display, Window of, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data) XFree(data);
    return named;
}

bool xErrorSeen = false;
int noteXError(Display*, XErrorEvent*) {
    xErrorSeen = true;
    return 0;
}

} // namespace

DesktopFullScreen::DesktopFullScreen(SDL_Window* window) : window_(window), managed_(windowManagerRuns(window)) {}

bool DesktopFullScreen::windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    // Asking about a window that no longer exists is an X error, not a crash: catch it here.
    XSync(display, False);
    xErrorSeen = false;
    auto previous = XSetErrorHandler(noteXError);
    const Window wm = checkWindow(display, DefaultRootWindow(display), check);
    const bool alive = wm != None && checkWindow(display, wm, check) == wm;
    XSync(display, False);
    XSetErrorHandler(previous);
    return alive && !xErrorSeen;
}

bool DesktopFullScreen::set(bool on, std::string& error) {
    if (on == on_) return true;
    if (managed_) {
        if (!setManaged(on, error)) return false;
    } else {
        setByHand(on);
    }
    on_ = on;
    return true;
}

bool DesktopFullScreen::setManaged(bool on, std::string& error) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    error = SDL_GetError();
    return false;
}

void DesktopFullScreen::setByHand(bool on) {
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
            bounds = {0, 0, windowed_.w, windowed_.h};
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        return;
    }
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

} // namespace platform
