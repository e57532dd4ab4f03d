#pragma once
#include <string>

struct SDL_Renderer;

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
};

} // namespace platform
