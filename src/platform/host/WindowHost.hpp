#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Stage.hpp"
#include "platform/host/DesktopFullScreen.hpp"
#include "platform/host/FrameGate.hpp"
#include "platform/host/Host.hpp"
#include "platform/host/StageView.hpp"
#include "platform/host/SurfacePresenter.hpp"
#include "platform/host/TickPacer.hpp"
#include "platform/host/WindowPointer.hpp"
#include "platform/time/Clock.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
struct SDL_Rect;
union SDL_Event;

namespace platform {

// Plays in an SDL window. The game runs on its fixed ticks of game time, as many a frame as real
// time calls for (see TickPacer: a stall is let go, not raced after); everything the window
// hears that is the game's input (pointer, keys, focus, the window's size) is posted to the
// input path and reaches the game at the next tick boundary, so a battle in the window plays
// exactly as the same inputs on the same ticks play headless. The stage is drawn whenever it
// changed (only the part that changed, which alone is uploaded) at the drawable's own size (at
// most 3840x2160, shown scaled beyond that), placed as StageView says: by one factor to fit
// with the field reaching to the edges, stretched (--stretch) or in bars (--keep-aspect); the
// pointer (mouse or one finger) is mapped back through the same transform. The picture reaches
// the screen through GL, in step with the display, where a graphics card does the work, or
// through the window's own surface, only the changed parts, where GL is drawn in software
// (--present forces either). The sizes are always the ones SDL
// reports after a change, never the ones asked for. With VELMORA_REPORT_FIRST_FRAME set, the
// moments the first two frames are presented are written to the diagnostics (for start-up
// measurements: a practice launch shows its battle on the second).
// Full screen follows the stage's request unless run --windowed; F11 toggles it either way.
// Escape is the back key, F1 and Menu the menu key; focus lost and gained are deactivation and
// activation; closing the window (or SIGINT/SIGTERM) quits, writing --dump if one was asked for.
// The desktop settings (DesktopSettings) give the window its last size and place and say
// whether it starts full screen; F11 changes that choice, and closing keeps the window's place.
// SIGUSR1 writes --dump at once and plays on (the state of a game in progress, for a bug report
// or a test). The dump's "window" section tells how much real time stalls have let go.
class WindowHost : public Host {
public:
    static constexpr int kExitNoDisplay = 1;
    // The bars around a keep-aspect stage: the battlefield's ground, so they read as more field.
    static constexpr unsigned kBackdropColour = 0x879C62;

    WindowHost(std::shared_ptr<Stage> stage, HostOptions options, std::ostream& diagnostics);
    ~WindowHost() override;

    int open() override;
    // The game is started on a worker while the window and its renderer are made: loading the
    // graphics driver takes about as long as building the start screen, and the game's start
    // touches nothing of SDL's video (the sound device, the clock and the options are set
    // before it).
    int openAndStart(const std::function<void()>& startGame) override;
    int run() override;

protected:
    void deliverInput() override {} // posted to the input path as it arrives
    void present() override;

private:
    int noDisplay(const char* why);
    static bool showsOnScreen();
    int startVideo();
    // What the game needs before it starts (the video system, the clock, the options, sound).
    int prepare();
    int openWindow(int width, int height);
    bool createWindow(int width, int height);
    // Where the window opens: its last place when that is still on a screen, else centred.
    SDL_Rect openingPlace(int width, int height) const;
    // Keeps the window's size and place in the settings (not while it covers the screen).
    void rememberWindow();
    bool createRenderer(int width, int height);
    bool useSurface(const char* why);
    double displayRate() const;
    void notePresent();
    void reportPresents();
    bool ensureTexture(int width, int height);
    void presentThroughSurface(FrameGate::Work work);
    // Has the renderer draw straight into the window surface's pixels where it can, and on its
    // own pixels elsewhere; true when its target changed (every pixel is to be drawn anew).
    bool followWindowPixels();
    void letGoOfWindowPixels();
    void setIcon();
    void pumpEvents();
    void handle(const SDL_Event& e);
    void handleWindowEvent(const SDL_Event& e);
    int ticksThisFrame(int due);
    void catchUp();
    bool replayKey(int sdlKey, bool down);
    void handleKey(const SDL_Event& e);
    // After the frame's ticks: what the game asked of the window meanwhile.
    void followGame();
    void followDisplayState();
    // False when the switch failed (said on the diagnostics).
    bool setFullScreen(bool on);
    void readWindowSize();
    void updateCursor();
    void showPointerOfTheMoment();
    // Draws what changed and uploads it; false when no pixel changed.
    bool uploadStage();
    void showFrame();
    int finish(int exitCode);
    // Writes --dump now if SIGUSR1 asked for it since the last frame.
    void dumpIfAsked();
    void registerWindowDump();
    void reportPresented();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    std::optional<SurfacePresenter> surface_; // the present path without GL
    // The window surface's pixels the renderer draws into (on the surface path, when it can).
    std::optional<SurfacePresenter::Pixels> drawnInto_;
    bool targetUndrawn_ = false; // the renderer's target changed since it last drew
    bool presentWaits_ = false; // the GL present waits for the display's refresh
    bool presentedNow_ = false; // this frame presented a picture
    std::vector<double> presentTimes_; // with VELMORA_REPORT_PRESENTS
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool videoStarted_ = false;
    std::optional<DesktopFullScreen> fullScreen_;
    std::optional<StageView> view_;
    std::optional<WindowPointer> pointer_;
    Stage::DisplayState followed_ = Stage::DisplayState::Normal;
    // --windowed, or a player who last chose a window: the game's full-screen request is not
    // followed (F11 still switches).
    bool preferWindow_ = false;
    int shownCursor_ = -1; // 0 arrow, 1 hand, -1 not set yet
    int pointerShown_ = -1;
    FrameGate gate_;
    bool uploadAll_ = true; // the texture holds nothing yet, or lost what it held
    int presented_ = 0; // frames presented, counted up to the two reported
    // The window size last posted to the game (it reaches the stage at the next boundary).
    int postedWidth_ = -1, postedHeight_ = -1;
    // Real time, for pacing the ticks only: the game reads the game clock.
    SteadyClock realClock_;
    std::shared_ptr<TickPacer> pacer_;
};

} // namespace platform
