#pragma once
#include <memory>

#include "platform/display/Stage.hpp"
#include "platform/host/FrameGate.hpp"
#include "platform/host/Host.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

// Plays in an SDL window at 30 frames a second on the real clock. The 800x600 stage is drawn
// whenever it changed and stretched to the whole window (exact fit); pointer positions are
// mapped back. With VELMORA_REPORT_FIRST_FRAME set, the moment the first frame is presented is
// written to the diagnostics (for start-up measurements).
// Full screen follows the stage's request (a desktop full-screen window) unless run
// --windowed; F11 toggles it either way. Escape is the back key, F1 and Menu the menu key;
// focus lost and gained are deactivation and activation; closing the window quits.
class WindowHost : public Host {
public:
    static constexpr int kExitNoDisplay = 1;

    WindowHost(std::shared_ptr<Stage> stage, HostOptions options, std::ostream& diagnostics);
    ~WindowHost() override;

    int open() override;
    int run() override;

protected:
    void advanceClock() override {} // the steady clock moves by itself
    void deliverInput() override;
    void present() override;

private:
    int noDisplay(const char* why);
    static bool showsOnScreen();
    void handle(const SDL_Event& e);
    void handleKey(int sdlKey);
    void followDisplayState();
    void setFullScreen(bool on);
    void reportWindowSize(int width, int height);
    void updateCursor();
    Point stagePointer(int windowX, int windowY) const;
    void reportFirstFrame();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool videoStarted_ = false;
    bool fullScreen_ = false;
    Stage::DisplayState followed_ = Stage::DisplayState::Normal;
    int shownCursor_ = -1; // 0 arrow, 1 hand, -1 not set yet
    int pointerShown_ = -1;
    FrameGate gate_;
    bool presentedOnce_ = false;
};

} // namespace platform
