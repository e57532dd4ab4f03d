#pragma once
#include <functional>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// What stands behind an SDL renderer: a graphics card, or GL drawn on the processor (Mesa's
// llvmpipe and softpipe, a virtual X server's GL), or SDL's own software renderer. A present
// through GL drawn in software copies and converts the whole window every time; the window's
// own surface does it for the changed parts alone.
class GlProbe {
public:
    // The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)", say); empty when the
    // renderer is not GL or its context is not current.
    static std::string glRendererName(SDL_Renderer* renderer);
    // Whether pictures through `renderer` are drawn on the processor.
    static bool drawnInSoftware(SDL_Renderer* renderer);
    // The same judgement on a GL renderer's name.
    static bool softwareName(const std::string& glRenderer);

    // Whether the window's display can give GL to a graphics card at all, asked of the window
    // system before any GL is loaded: an X server offering none of the ways a driver draws
    // straight to the card (DRI3, DRI2, NVIDIA's own GLX) only has GL drawn on the processor.
    // Making a GL renderer just to find that out would load the software rasteriser (some 50 MB
    // that never unload) for a present that then goes through the window surface anyway.
    // Unknown off X11.
    static std::optional<bool> displayDrawsOnCard(SDL_Window* window);
    // The same judgement on the X server's extensions: `offers` says whether one is there.
    static bool directRenderingAmong(const std::function<bool(const char* extension)>& offers);
};

} // namespace platform
