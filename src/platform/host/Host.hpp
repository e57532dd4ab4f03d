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

// What runs the program: owns the clock, turns the outside world into stage input and drives
// the frames. Both hosts share the frame order, in runFrame():
//   1. advance the clock;
//   2. deliver input (window events, or the script lines due by the new time);
//   3. pump load completions and sound completions;
//   4. the stage's ENTER_FRAME (the game's frame clock listens to it);
//   5. advance tweens;
//   6. show the frame (the window draws every frame; headless draws only for screenshots).
// The run stops when the game asks the application to exit.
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

    // One frame, in the order above.
    void runFrame();
    // Number of the current frame: 0 before the first, n while (and after) the n-th runs.
    long long frame() const { return *frame_; }

    Stage& stage() { return *stage_; }
    const Stage& stage() const { return *stage_; }
    const HostOptions& options() const { return options_; }

    // The screen is now `width` x `height` pixels (a script's resize line): the stage hears of
    // it, and the pictures drawn from then on are of that size, the stage shown in them as the
    // options say (see StageView).
    virtual void resizeTo(int width, int height);
    // How the options say the stage is shown on a screen.
    StageView::Fit fit() const;

    // A key at application level. The device's back key left to its default leaves the program.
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
    virtual void advanceClock() = 0;
    virtual void deliverInput() = 0;
    virtual void present() {}
    // True when the current frame must end after its input (a failed script line).
    virtual bool stopRequested() const { return false; }

    // Draws the stage as `view` places it from now on, and tells the stage what the screen shows.
    void showStageIn(const StageView& view);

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
    std::unique_ptr<Renderer> renderer_;
};

} // namespace platform
