#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/host/HostOptions.hpp"
#include "platform/host/PathResolver.hpp"
#include "platform/host/StageView.hpp"

namespace platform {

class BitmapData;
class Renderer;
class Stage;
class VirtualClock;

// What runs the program: owns the clock, turns the outside world into stage input and drives
// the ticks. The game lives on fixed ticks of 1000/30 ms of game time; the n-th tick (from 1)
// runs at game time n * 1000 / 30, and before the first tick the clock already reads the first
// tick's time, so what the game does at start-up counts as done at the first tick's boundary.
// Both hosts run a tick the same way, in runTick():
//   1. set the clock to the tick's time;
//   2. at the boundary: deliver input (the host's own: script lines due by the new time; then
//      the input path's: a record played back, and what the window or a player posted);
//   3. pump load completions and sound completions;
//   4. advance tweens (their callbacks move the game between screens: still at the boundary);
//   5. the stage's ENTER_FRAME: the tick itself (the game's frame clock listens to it).
// Nothing outside runTick() changes what the game computes. Showing the stage is apart from
// the ticks (present()): headless draws only for screenshots; the window draws after the ticks
// of each of its frames. The run stops when the game asks the application to exit.
class Host {
public:
    static constexpr int kFramesPerSecond = 30;

    // Diagnostics (one line each) go to `diagnostics`.
    Host(std::shared_ptr<Stage> stage, HostOptions options, std::ostream& diagnostics);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Prepares everything the game needs before it starts: the clock, the random seed, the launch
    // parameters, the store's directory, the sound backend and (window) the window. Returns 0, or
    // the exit code to stop with after saying why on the diagnostics stream.
    virtual int open() = 0;
    // open(), then `startGame` (which builds the game on the stage). A host may run the two side
    // by side where that is safe; either way both are done when it returns. Returns what open()
    // returns; `startGame` does not run when that is not 0.
    virtual int openAndStart(const std::function<void()>& startGame);
    // Plays until the end and returns the exit code.
    virtual int run() = 0;

    // One tick, in the order above.
    void runTick();
    // One tick, then the picture shown (headless play's frame).
    void runFrame();
    // Number of the current tick: 0 before the first, n while (and after) the n-th runs.
    long long frame() const { return *frame_; }
    // Game time of tick n, in ms: computed from n, so no error accumulates.
    static double timeOfTick(long long n) { return static_cast<double>(n) * 1000.0 / kFramesPerSecond; }

    Stage& stage() { return *stage_; }
    const Stage& stage() const { return *stage_; }
    const HostOptions& options() const { return options_; }

    // The screen is now `width` x `height` pixels (a script's resize line): the pictures drawn
    // from then on are of that size, the stage shown in them as the options say (see
    // StageView). The stage hears of it through its input path, as of every change of size.
    void resizeTo(int width, int height);
    // How the options say the stage is shown on a screen.
    StageView::Fit fit() const;

    // A key at application level, now (through the input path). The device's back key left to
    // its default leaves the program.
    void deliverKey(int keyCode);
    // Draws the stage now and gives the picture (800x600 ARGB).
    const BitmapData& renderStage();
    // What draws the stage (made on first use): how it draws, and what it drew last.
    Renderer& stageRenderer();
    bool saveScreenshot(const std::string& pngPath);
    bool writeDump(const std::string& jsonPath) const;

    // The game's click-on prefixes ("harbor" -> fn("3") for "harbor:3").
    static void addPathResolver(const std::string& prefix, PathResolver::Resolve resolve);

protected:
    // Makes the game clock the program's clock, reading the first tick's time.
    void installGameClock();
    // The host's own input at the boundary, before what was posted to the input path.
    virtual void deliverInput() = 0;
    virtual void present() {}
    // True when the current frame must end after its input (a failed script line).
    virtual bool stopRequested() const { return false; }

    // Draws the pictures as `view` places the stage in them from now on.
    void showPictureIn(const StageView& view);
    // Tells the stage how a screen of any size shows it (see Stage::setScreenLayout).
    void layOutScreens();

    // The part of open() both hosts share: seed, launch parameters, store directory.
    void applyCommonOptions(uint64_t defaultSeed);
    std::ostream& diagnostics() { return diagnostics_; }

private:
    void pumpCompletions();
    void advanceTweens();
    void registerDumpSections();

    std::shared_ptr<Stage> stage_;
    HostOptions options_;
    std::ostream& diagnostics_;
    std::shared_ptr<long long> frame_;
    // Game time: set from the tick's number, never from the machine's clock.
    std::shared_ptr<VirtualClock> clock_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace platform
