/*
 * Tells in two ways whether pictures are drawn by a graphics card or by the processor. Given a
 * renderer, it looks at SDL's flags and then at the name the current GL context reports; given
 * only a window, it asks the X server for its extensions. Both routes end in a judgement on plain
 * values, which needs neither SDL nor a display.
 */
#include "platform/host/GlProbe.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);
} // namespace

std::string GlProbe::glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return {};
    const std::string driver = info.name ? info.name : "";
    // Matches the start of the name, so SDL's "opengles" and "opengles2" drivers pass as well as
    // "opengl".
    if (driver.rfind("opengl", 0) != 0) return {};
    if (!SDL_GL_GetCurrentContext()) return {};
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool GlProbe::drawnInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    const std::string name = glRendererName(renderer);
    // No name counts as not software: a renderer outside GL without the software flag gives false.
    return !name.empty() && softwareName(name);
}

bool GlProbe::softwareName(const std::string& glRenderer) {
    std::string lower = glRenderer;
    // The unsigned char parameter matters, since std::tolower is undefined for negative values.
    // Words in the list below must be lower case to match.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::optional<bool> GlProbe::displayDrawsOnCard(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    if (!display) return std::nullopt;
    return directRenderingAmong([display](const char* extension) {
        int opcode = 0, event = 0, error = 0;
        return XQueryExtension(display, extension, &opcode, &event, &error) != 0;
    });
}

bool GlProbe::directRenderingAmong(const std::function<bool(const char* extension)>& offers) {
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        if (offers(extension)) return true;
    return false;
}

} // namespace platform
