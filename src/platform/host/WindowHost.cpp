#include "platform/host/WindowHost.hpp"

#include <SDL.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/host/ExactFit.hpp"
#include "platform/host/KeyMap.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/services/WebOpener.hpp"
#include "platform/sound/SoundSystem.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

WindowHost::WindowHost(std::shared_ptr<Stage> stage, HostOptions options, std::ostream& diagnostics)
    : Host(std::move(stage), std::move(options), diagnostics) {}

WindowHost::~WindowHost() {
    SoundSystem::ins().closeDevice();
    WebOpener::ins().setBackend(nullptr);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int WindowHost::noDisplay(const char* why) {
    diagnostics() << "velmora: no display available (" << why
                  << "); run with --headless to play without a window\n";
    return kExitNoDisplay;
}

// With no display SDL falls back to drivers that draw nowhere; a player would get an invisible
// game that never ends. Those drivers count only when asked for by name (SDL_VIDEODRIVER).
bool WindowHost::showsOnScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested && name == requested;
}

int WindowHost::open() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Without a Wayland session in sight, probing Wayland only prints libwayland's complaint:
    // try X11 (when DISPLAY is set) and the console (KMS/DRM) alone.
    std::string failure;
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("XDG_RUNTIME_DIR")) {
        const char* display = std::getenv("DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, display ? "x11,KMSDRM" : "KMSDRM");
        failure = display ? "cannot open the X11 display " + std::string(display)
                          : "DISPLAY and WAYLAND_DISPLAY are not set";
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return noDisplay(failure.empty() ? SDL_GetError() : failure.c_str());
    }
    videoStarted_ = true;
    if (!showsOnScreen()) return noDisplay("no X11 or Wayland display found");
    const int w = stage().stageWidth(), h = stage().stageHeight();
    // Hidden until the game has said whether it wants full screen, so the window doesn't jump.
    window_ = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return noDisplay(SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return noDisplay(SDL_GetError());
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) return noDisplay(SDL_GetError());
    // The pixels are premultiplied already: copy them as they are, over black.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

    Clock::setGlobal(std::make_shared<SteadyClock>());
    // Without --seed every game in a window is a new one.
    applyCommonOptions(std::random_device{}());
    // Without a sound device the game plays on, silent, with the same timing.
    SoundSystem::ins().openDevice();
    WebOpener::ins().useDesktop();
    stage().notifyResize(w, h);
    return 0;
}

int WindowHost::run() {
    auto& app = NativeApplication::ins();
    followDisplayState();
    SDL_ShowWindow(window_);
    const double period = 1000.0 / kFramesPerSecond;
    double next = getTimer();
    while (!app.exitRequested()) {
        runFrame();
        next += period;
        double now = getTimer();
        if (now < next) {
            SDL_Delay(static_cast<Uint32>(next - now));
        } else if (now - next > 5 * period) {
            next = now; // after a stall, go on from now instead of racing to catch up
        }
    }
    return app.exitCode();
}

void WindowHost::deliverInput() {
    followDisplayState();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    updateCursor();
}

Point WindowHost::stagePointer(int windowX, int windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ExactFit(stage().stageWidth(), stage().stageHeight(), ww, wh).toStage(windowX, windowY);
}

void WindowHost::handle(const SDL_Event& e) {
    auto& app = NativeApplication::ins();
    InputRouter& input = stage().input();
    Point p;
    switch (e.type) {
    case SDL_QUIT: app.exit(0); break;
    case SDL_WINDOWEVENT:
        gate_.windowChanged();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) reportWindowSize(e.window.data1, e.window.data2);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.notifyDeactivate();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.notifyActivate();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: gate_.pictureLost(); break;
    case SDL_MOUSEMOTION:
        p = stagePointer(e.motion.x, e.motion.y);
        input.pointerMove(p.x, p.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        p = stagePointer(e.button.x, e.button.y);
        input.pointerMove(p.x, p.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) input.pointerDown(p.x, p.y);
        else input.pointerUp(p.x, p.y);
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat) handleKey(e.key.keysym.sym);
        break;
    default: break;
    }
}

void WindowHost::handleKey(int sdlKey) {
    if (sdlKey == SDLK_F11) {
        setFullScreen(!fullScreen_);
        return;
    }
    if (auto code = KeyMap::toGameKey(sdlKey)) deliverKey(*code);
}

// The game asks for full screen through the stage; a --windowed run keeps its window.
void WindowHost::followDisplayState() {
    if (stage().displayState() == followed_) return;
    followed_ = stage().displayState();
    if (!options().windowed) setFullScreen(followed_ == Stage::DisplayState::FullScreen);
}

void WindowHost::setFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        diagnostics() << "velmora: cannot switch full screen: " << SDL_GetError() << '\n';
        return;
    }
    fullScreen_ = on;
    followed_ = on ? Stage::DisplayState::FullScreen : Stage::DisplayState::Normal;
    stage().setDisplayState(followed_);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    reportWindowSize(ww, wh);
}

// The same size can arrive twice (from the switch and from the window's event): tell it once.
void WindowHost::reportWindowSize(int width, int height) {
    if (width == stage().windowWidth() && height == stage().windowHeight()) return;
    stage().notifyResize(width, height);
}

void WindowHost::updateCursor() {
    int hand = stage().input().wantsHandCursor() ? 1 : 0;
    if (hand != shownCursor_) {
        SDL_SetCursor(hand ? hand_ : arrow_);
        shownCursor_ = hand;
    }
    int shown = InputRouter::pointerHidden() ? 0 : 1;
    if (shown != pointerShown_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        pointerShown_ = shown;
    }
}

void WindowHost::present() {
    const FrameGate::Work work = gate_.next(stage().revision());
    if (work == FrameGate::Work::None) return;
    if (work == FrameGate::Work::DrawAndPresent) {
        const BitmapData& frame = renderStage();
        cairo_surface_t* surface = frame.surface();
        cairo_surface_flush(surface);
        // cairo's ARGB32 is SDL's ARGB8888 in memory; the stage is opaque where the game draws.
        SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface),
                          cairo_image_surface_get_stride(surface));
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (!presentedOnce_) reportFirstFrame();
}

void WindowHost::reportFirstFrame() {
    presentedOnce_ = true;
    if (!std::getenv("VELMORA_REPORT_FIRST_FRAME")) return;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    diagnostics() << "velmora: first frame presented at "
                  << std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() << " us\n";
}

} // namespace platform
