#include "platform/host/WindowHost.hpp"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Dump.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Motion.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/host/AppIcon.hpp"
#include "platform/host/GlProbe.hpp"
#include "platform/host/KeyMap.hpp"
#include "platform/host/QuietAlsa.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/input/PresentedPointer.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/WebOpener.hpp"
#include "platform/sound/SoundSystem.hpp"
#include "platform/store/DesktopSettings.hpp"
#include "platform/time/Clock.hpp"

#if defined(__SANITIZE_ADDRESS__)
// SDL and the graphics drivers unload the libraries they opened (X11, D-Bus, the driver) when
// they close; the leak checker, which runs after that, then finds their blocks with no module
// name, and no suppression can name them. In sanitizer builds nothing is unloaded: this takes
// the place of the C library's dlclose for the whole process. (The memory goes with the
// process a moment later anyway.)
extern "C" int dlclose(void*) { return 0; }
#endif

namespace platform {

namespace {
constexpr int kIconSize = 64;
// A window whose last place shows less than this of it on every screen opens centred instead.
constexpr int kMinVisibleWidth = 100;
constexpr int kMinVisibleHeight = 50;
// A frame spends at most this on drawing pictures anew after a change of size (see Renderer).
constexpr double kSharpenMsPerFrame = 6;
// The largest window side taken, an 8K screen's: the window's own pixels (the surface, or GL's
// buffers) grow with its size, to gigabytes beyond it (where xcb gives up on them), so a larger
// window is set back to this.
constexpr int kMaxWindowSide = 7680;

volatile std::sig_atomic_t dumpAsked = 0;
extern "C" void askForDump(int) { dumpAsked = 1; }
} // namespace

WindowHost::WindowHost(std::shared_ptr<Stage> stage, HostOptions options, std::ostream& diagnostics)
    : Host(std::move(stage), std::move(options), diagnostics) {}

WindowHost::~WindowHost() {
    SoundSystem::ins().closeDevice();
    WebOpener::ins().setBackend(nullptr);
    // The renderer outlives the window: it must not hold on to the window's pixels.
    letGoOfWindowPixels();
    surface_.reset();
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
    if (int code = prepare(); code != 0) return code;
    if (int code = openWindow(stage().stageWidth(), stage().stageHeight()); code != 0) return code;
    readWindowSize();
    return 0;
}

int WindowHost::openAndStart(const std::function<void()>& startGame) {
    if (int code = prepare(); code != 0) return code;
    const int w = stage().stageWidth(), h = stage().stageHeight(); // read before the game builds on the stage
    auto started = std::async(std::launch::async, startGame);
    const int code = openWindow(w, h);
    started.get(); // the game's own failure, if any, is thrown from here
    if (code != 0) return code;
    readWindowSize(); // it tells the stage of the window's size: only once the game is built
    return 0;
}

int WindowHost::prepare() {
    if (int code = startVideo(); code != 0) return code;
    auto& settings = DesktopSettings::ins();
    settings.use(options().settings.empty() ? DesktopSettings::defaultPath() : options().settings, diagnostics());
    preferWindow_ = options().windowed || !settings.fullScreen();
    pointer_.emplace(stage().inputPath());
    postedWidth_ = stage().windowWidth();
    postedHeight_ = stage().windowHeight();
    installGameClock();
    // Without --seed every game in a window is a new one.
    applyCommonOptions(std::random_device{}());
    // Without a sound device the game plays on, silent, with the same timing.
    QuietAlsa::install();
    SoundSystem::ins().openDevice();
    WebOpener::ins().useDesktop();
    // Each frame draws and uploads only what changed on the stage.
    stageRenderer().setPartialRedraw(true);
    // After a change of size the pictures are drawn anew over a few frames, not in one freeze.
    stageRenderer().setSharpenBudget(kSharpenMsPerFrame);
    if (!options().dump.empty()) std::signal(SIGUSR1, askForDump);
    return 0;
}

// The window and its renderer one right after the other: making an OpenGL renderer for a window
// can replace the window's X11 window with a new one, which nobody should see or hold meanwhile.
int WindowHost::openWindow(int width, int height) {
    if (!createWindow(width, height)) return noDisplay(SDL_GetError());
    if (!createRenderer(width, height)) return noDisplay(SDL_GetError());
    fullScreen_.emplace(window_);
    return 0;
}

int WindowHost::startVideo() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Fingers are handled as fingers; mouse events made up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The name the desktop shows for the program (sound servers, the screen saver's inhibitor).
    SDL_SetHint(SDL_HINT_APP_NAME, "Velmora");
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
    return 0;
}

bool WindowHost::createWindow(int w, int h) {
    // Hidden until the game has said whether it wants full screen, so the window doesn't jump.
    const SDL_Rect place = openingPlace(w, h);
    window_ = SDL_CreateWindow("Velmora", place.x, place.y, place.w, place.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    return true;
}

bool WindowHost::createRenderer(int, int) {
    SDL_SetWindowMaximumSize(window_, kMaxWindowSide, kMaxWindowSide);
    if (options().present == HostOptions::Present::Surface) return useSurface("asked for");
    if (options().present == HostOptions::Present::Auto && GlProbe::displayDrawsOnCard(window_) == false)
        return useSurface("the X display offers no direct rendering");
    // In step with the display where the driver offers it.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) return useSurface("no GL renderer");
    if (options().present == HostOptions::Present::Auto && GlProbe::drawnInSoftware(renderer_)) {
        const std::string name = GlProbe::glRendererName(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return useSurface(name.empty() ? "software renderer" : ("GL in software: " + name).c_str());
    }
    SDL_RendererInfo info;
    presentWaits_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    if (std::getenv("VELMORA_REPORT_PRESENT"))
        diagnostics() << "velmora: presenting through GL" << (presentWaits_ ? ", in step with the display" : "") << '\n';
    return true;
}

bool WindowHost::useSurface(const char* why) {
    // The window's own pixels through the window system (shared memory on X11): SDL would
    // otherwise put them behind a GL texture, the very present this path is there to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_.emplace(window_, kBackdropColour);
    if (std::getenv("VELMORA_REPORT_PRESENT"))
        diagnostics() << "velmora: presenting through the window surface (" << why << ")\n";
    return SDL_GetWindowSurface(window_) != nullptr;
}

// The texture is the picture's size, made anew when that changes.
bool WindowHost::ensureTexture(int w, int h) {
    if (texture_ && textureW_ == w && textureH_ == h) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) return false;
    textureW_ = w;
    textureH_ = h;
    // The pixels are premultiplied already: copy them as they are.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    uploadAll_ = true;
    return true;
}

SDL_Rect WindowHost::openingPlace(int w, int h) const {
    const SDL_Rect centred{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), w, h};
    const auto& kept = DesktopSettings::ins().window();
    if (!kept) return centred;
    const SDL_Rect last{kept->x, kept->y, kept->width, kept->height};
    // A screen unplugged since, or a smaller one: the last place may be off every screen.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, shown;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&last, &bounds, &shown) &&
            shown.w >= kMinVisibleWidth && shown.h >= kMinVisibleHeight)
            return last;
    }
    return {centred.x, centred.y, last.w, last.h};
}

void WindowHost::rememberWindow() {
    if (!window_ || !fullScreen_ || fullScreen_->on()) return;
    DesktopSettings::WindowPlace place;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    DesktopSettings::ins().setWindow(place);
}

// The game's library is known only once the game has started, after open().
void WindowHost::setIcon() {
    auto picture = AppIcon::draw(ClassSpace::own(), kIconSize);
    if (!picture) return;
    if (SDL_Surface* icon = AppIcon::toSurface(*picture)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

int WindowHost::run() {
    auto& app = NativeApplication::ins();
    followDisplayState();
    setIcon();
    SDL_ShowWindow(window_);
    pacer_ = std::make_shared<TickPacer>(timeOfTick(1), realClock_.nowMs());
    registerWindowDump();
    const InputPath& path = stage().inputPath();
    // The ticks apart from the picture: as many as real time calls for, then one present, at the
    // display's rate; what moves is drawn between the last two ticks (see Motion). A battle being
    // rebuilt from its record runs all of its ticks first, with nothing drawn (the pacer then
    // lets that time go as it lets a stall go).
    const double presentMs = 1000.0 / displayRate();
    double nextPresent = realClock_.nowMs();
    while (!app.exitRequested()) {
        pumpEvents();
        if (path.tapePlaying() && path.pace() == InputPath::Pace::CatchUp) catchUp();
        const int ticks = ticksThisFrame(pacer_->ticksDue(realClock_.nowMs()));
        for (int i = 0; i < ticks && !app.exitRequested() && !path.held(); ++i) {
            Motion::beginTick();
            runTick();
        }
        followGame();
        // A watched replay that is held shows its last tick as it stands.
        Motion::setFraction(path.held() ? 1.0 : pacer_->fraction());
        showPointerOfTheMoment();
        presentedNow_ = false;
        present();
        dumpIfAsked();
        // In step with the display where the present waits for it; paced by the clock elsewhere,
        // one picture a refresh (the ticks due run at the start of each).
        nextPresent = std::max(nextPresent + presentMs, realClock_.nowMs() - presentMs);
        const double wait = nextPresent - realClock_.nowMs();
        const bool waited = presentWaits_ && presentedNow_;
        if (!waited && wait >= 1 && !app.exitRequested()) SDL_Delay(static_cast<Uint32>(wait));
    }
    return finish(app.exitCode());
}

// A tape watched plays at its speed, or not at all while held; the game's own ticks as they come.
int WindowHost::ticksThisFrame(int due) {
    const InputPath& path = stage().inputPath();
    if (path.held()) return 0;
    return path.tapePlaying() ? due * path.speed() : due;
}

// A battle rebuilt from its record: every tick of the tape at once, nothing drawn. The window
// keeps answering its system (events are read, and what they would post is dropped by the input
// path while the tape plays); closing it stops the rebuild.
void WindowHost::catchUp() {
    auto& app = NativeApplication::ins();
    const InputPath& path = stage().inputPath();
    constexpr int kTicksBetweenEvents = 300;
    for (int n = 1; path.tapePlaying() && !app.exitRequested(); ++n) {
        Motion::beginTick();
        runTick();
        if (n % kTicksBetweenEvents == 0) pumpEvents();
    }
}

// The refresh rate of the display the window is on (60 when the system does not say).
double WindowHost::displayRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24 &&
        mode.refresh_rate <= 500)
        return mode.refresh_rate;
    return 60;
}

void WindowHost::registerWindowDump() {
    std::weak_ptr<TickPacer> pacer = pacer_;
    Dump::ins().addSection("window", [pacer] {
        auto p = pacer.lock();
        return p ? nlohmann::json{{"droppedMs", p->droppedMs()}} : nlohmann::json();
    });
}

void WindowHost::dumpIfAsked() {
    if (!dumpAsked) return;
    dumpAsked = 0;
    if (!writeDump(options().dump)) diagnostics() << "velmora: cannot write the dump " << options().dump << '\n';
}

// With VELMORA_REPORT_PRESENTS set, the spread of the intervals between presented pictures is
// written to the diagnostics at the end (for measurements of smoothness).
void WindowHost::notePresent() {
    presentedNow_ = true;
    if (!std::getenv("VELMORA_REPORT_PRESENTS")) return;
    constexpr size_t kKept = 1 << 16;
    if (presentTimes_.size() < kKept) presentTimes_.push_back(realClock_.nowMs());
}

void WindowHost::reportPresents() {
    if (presentTimes_.size() < 3) return;
    std::vector<double> gaps;
    for (size_t i = 1; i < presentTimes_.size(); ++i) gaps.push_back(presentTimes_[i] - presentTimes_[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double p) { return gaps[std::min(gaps.size() - 1, size_t(p * double(gaps.size())))]; };
    diagnostics() << "velmora: " << gaps.size() << " present intervals, ms: median " << at(0.5) << ", p5 " << at(0.05)
                  << ", p95 " << at(0.95) << ", p99 " << at(0.99) << ", max " << gaps.back() << '\n';
}

int WindowHost::finish(int exitCode) {
    rememberWindow();
    DesktopSettings::ins().save();
    reportPresents();
    if (!options().dump.empty() && !writeDump(options().dump)) {
        diagnostics() << "velmora: cannot write the dump " << options().dump << '\n';
        return exitCode == 0 ? 1 : exitCode;
    }
    return exitCode;
}

void WindowHost::followGame() {
    followDisplayState();
    updateCursor();
}

void WindowHost::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void WindowHost::handle(const SDL_Event& e) {
    if (pointer_->handle(e, *view_)) return;
    switch (e.type) {
    case SDL_QUIT: NativeApplication::ins().exit(0); break;
    case SDL_WINDOWEVENT:
        gate_.windowChanged();
        handleWindowEvent(e);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        gate_.pictureLost();
        uploadAll_ = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!e.key.repeat) handleKey(e);
        break;
    default: break;
    }
}

void WindowHost::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
    // The event's own numbers may already be stale after a quick series of changes.
    case SDL_WINDOWEVENT_SIZE_CHANGED: readWindowSize(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: stage().inputPath().post(InputEvent::focus(false)); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: stage().inputPath().post(InputEvent::focus(true)); break;
    default: break;
    }
}

// F11 is the window's own, and so are a watched replay's keys; every other key the game has a
// code for is the game's.
void WindowHost::handleKey(const SDL_Event& e) {
    const bool down = e.type == SDL_KEYDOWN;
    if (e.key.keysym.sym == SDLK_F11) {
        // The player's choice, kept for the next start.
        if (down && setFullScreen(!fullScreen_->on())) DesktopSettings::ins().setFullScreen(fullScreen_->on());
        return;
    }
    if (replayKey(e.key.keysym.sym, down)) return;
    const auto code = KeyMap::toGameKey(e.key.keysym.sym);
    if (!code) return;
    const auto kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    stage().inputPath().post(InputEvent::key(kind, *code, KeyMap::modifiers(e.key.keysym.mod)));
}

// While a replay is watched (or held at its end): Space holds and goes on, 1, 2 and 4 set the
// speed. They are the window's, not the game's: the battle never hears them.
bool WindowHost::replayKey(int sdlKey, bool down) {
    InputPath& path = stage().inputPath();
    const bool watching = path.pace() == InputPath::Pace::Watch && (path.tapePlaying() || path.held());
    if (!watching) return false;
    int speed = 0;
    switch (sdlKey) {
    case SDLK_SPACE:
        if (down) path.setHeld(!path.held());
        return true;
    case SDLK_1: case SDLK_KP_1: speed = 1; break;
    case SDLK_2: case SDLK_KP_2: speed = 2; break;
    case SDLK_4: case SDLK_KP_4: speed = 4; break;
    default: return false;
    }
    if (down) path.setSpeed(speed);
    return true;
}

// The game asks for full screen through the stage; a --windowed run keeps its window.
void WindowHost::followDisplayState() {
    if (stage().displayState() == followed_) return;
    followed_ = stage().displayState();
    if (!preferWindow_) setFullScreen(followed_ == Stage::DisplayState::FullScreen);
}

bool WindowHost::setFullScreen(bool on) {
    if (on) rememberWindow(); // the place to come back to
    std::string error;
    if (!fullScreen_->set(on, error)) {
        diagnostics() << "velmora: cannot switch full screen: " << error << '\n';
        return false;
    }
    followed_ = on ? Stage::DisplayState::FullScreen : Stage::DisplayState::Normal;
    stage().setDisplayState(followed_);
    readWindowSize();
    return true;
}

// Takes the sizes SDL reports now: the window's in points (the pointer's unit) and the
// drawable's in pixels (the picture's). A size beyond what can be drawn is set back first. The
// stage hears of a new window size once.
void WindowHost::readWindowSize() {
    // SDL replaces the window surface after a change of size, freeing the old one at the next
    // look-up (even when the size came out the same): the renderer takes the new one then.
    letGoOfWindowPixels();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > kMaxWindowSide || wh > kMaxWindowSide) {
        SDL_SetWindowSize(window_, std::min(ww, kMaxWindowSide), std::min(wh, kMaxWindowSide));
        SDL_GetWindowSize(window_, &ww, &wh);
    }
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) SDL_GetWindowSizeInPixels(window_, &dw, &dh);
    StageView view({stage().stageWidth(), stage().stageHeight()}, StageView::Size{dw, dh}, StageView::Size{ww, wh},
                   fit());
    gate_.windowChanged(); // the picture goes where the new view says, even on a still stage
    uploadAll_ = true;     // and a new window surface holds nothing yet
    const bool same = view_ && view_->drawable() == view.drawable() && view_->window() == view.window();
    view_.emplace(view);
    // The picture takes the new size at once; the game hears of it at the next tick boundary.
    if (!same) showPictureIn(*view_);
    if (ww == postedWidth_ && wh == postedHeight_) return;
    postedWidth_ = ww;
    postedHeight_ = wh;
    stage().inputPath().post(InputEvent::resize(ww, wh));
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

// What follows the pointer on screen is drawn where the pointer is now, not where the last tick
// heard it. A watched replay's pointer is the record's, so the player's hand draws nothing then.
void WindowHost::showPointerOfTheMoment() {
    const InputPath& path = stage().inputPath();
    const bool playersPointer = !path.tapePlaying() && !path.held();
    PresentedPointer::set(playersPointer ? pointer_->latest() : std::nullopt);
}

void WindowHost::present() {
    FrameGate::Work work = gate_.next(stage().revision());
    // Pictures still resampled after a change of size are drawn sharp on the frames after it.
    // (Things on their way between two ticks change the stage's revision as they go.)
    if (stageRenderer().wantsAnotherRender() && work == FrameGate::Work::None) work = FrameGate::Work::Draw;
    if (work == FrameGate::Work::None) return;
    if (surface_) {
        presentThroughSurface(work);
        return;
    }
    const bool uploaded = work != FrameGate::Work::Present && uploadStage();
    if (uploaded || work != FrameGate::Work::Draw) showFrame();
}

void WindowHost::presentThroughSurface(FrameGate::Work work) {
    const bool retargeted = followWindowPixels();
    const bool drawn = work != FrameGate::Work::Present || retargeted;
    const BitmapData& frame = drawn ? renderStage() : stageRenderer().target();
    const bool whole = uploadAll_ || retargeted || work != FrameGate::Work::Draw;
    static const std::vector<PixelRect> none;
    const std::vector<PixelRect>& changed = drawn ? stageRenderer().redrawn() : none;
    if (!whole && changed.empty()) return; // nothing to push
    if (!surface_->show(frame, *view_, changed, whole)) {
        // No surface now (a size the system refused): try again shortly, on pixels looked up anew.
        letGoOfWindowPixels();
        gate_.windowChanged();
        return;
    }
    uploadAll_ = false;
    notePresent();
    if (presented_ < 2) reportPresented();
}

// Drawing into the window's pixels spares a copy of the picture (a whole screen of memory) and
// the copy of each changed part into them. The surface is looked up before every frame that
// shows something: SDL makes a new one after a change of size, and frees the old one then.
bool WindowHost::followWindowPixels() {
    Renderer& renderer = stageRenderer();
    const std::optional<SurfacePresenter::Pixels> pixels = surface_->windowPixels(*view_);
    if (!(pixels && drawnInto_ == pixels && renderer.drawsIntoBorrowedPixels())) {
        letGoOfWindowPixels();
        if (pixels && renderer.drawInto(pixels->data, pixels->width, pixels->height, pixels->stride,
                                        view_->stageToPicture())) {
            drawnInto_ = pixels;
            targetUndrawn_ = true;
            if (std::getenv("VELMORA_REPORT_PRESENT"))
                diagnostics() << "velmora: drawing straight into the window's pixels at " << pixels->width << 'x'
                              << pixels->height << '\n';
        }
    }
    return std::exchange(targetUndrawn_, false);
}

void WindowHost::letGoOfWindowPixels() {
    if (!surface_ || !stageRenderer().drawsIntoBorrowedPixels()) return;
    // The renderer is on pixels of its own again, which hold nothing yet.
    stageRenderer().letGoOfPixels();
    drawnInto_.reset();
    targetUndrawn_ = true;
}

bool WindowHost::uploadStage() {
    const BitmapData& frame = renderStage();
    if (!ensureTexture(frame.width(), frame.height())) return false;
    cairo_surface_t* surface = frame.surface();
    cairo_surface_flush(surface);
    // cairo's ARGB32 is SDL's ARGB8888 in memory; the stage is opaque where the game draws.
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (uploadAll_) {
        uploadAll_ = false;
        SDL_UpdateTexture(texture_, nullptr, pixels, stride);
        return true;
    }
    const auto& redrawn = stageRenderer().redrawn();
    for (const PixelRect& r : redrawn) {
        const SDL_Rect area{r.x, r.y, r.w, r.h};
        SDL_UpdateTexture(texture_, &area, pixels + size_t(r.y) * size_t(stride) + size_t(r.x) * 4, stride);
    }
    return !redrawn.empty();
}

void WindowHost::showFrame() {
    if (!texture_) return;
    SDL_SetRenderDrawColor(renderer_, (kBackdropColour >> 16) & 0xFF, (kBackdropColour >> 8) & 0xFF,
                           kBackdropColour & 0xFF, 255);
    SDL_RenderClear(renderer_);
    const StageView::PixelRect& r = view_->pictureArea();
    const SDL_Rect dest{r.x, r.y, r.width, r.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    notePresent();
    if (presented_ < 2) reportPresented();
}

void WindowHost::reportPresented() {
    ++presented_;
    if (!std::getenv("VELMORA_REPORT_FIRST_FRAME")) return;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    diagnostics() << "velmora: " << (presented_ == 1 ? "first" : "second") << " frame presented at "
                  << std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() << " us\n";
}

} // namespace platform
