/*
 * Drives the game tick by tick and draws its stage, while hooks that a subclass overrides supply
 * the input and say when to stop. A run opens the host, builds the game and then runs frames, each
 * one a tick followed by a present. One renderer, made on first use, serves drawing, resizing and
 * screenshots. The clock, random seed, local store and dump belong to the whole process, so
 * setting up a host changes them for all code.
 */
#include "platform/host/Host.hpp"

#include <ostream>

#include "platform/core/Dump.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/host/TreeDump.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/loader/LoadQueue.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/WebOpener.hpp"
#include "platform/sound/SoundSystem.hpp"
#include "platform/store/DesktopSettings.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Tweener.hpp"

namespace platform {

// The frame counter is held by shared_ptr, not as a plain member, so that the dump can watch it
// through a weak handle.
Host::Host(std::shared_ptr<Stage> stage, HostOptions options, std::ostream& diagnostics)
    : stage_(std::move(stage)), options_(std::move(options)), diagnostics_(diagnostics),
      frame_(std::make_shared<long long>(0)), clock_(std::make_shared<VirtualClock>()) {
    registerDumpSections();
}

// The dump sections stay registered: they read through weak handles, and removing them here
// would take away the sections of a host made after this one.
Host::~Host() = default;

// The sections hold weak handles only: a dump taken after the host is gone finds nothing to read.
void Host::registerDumpSections() {
    std::weak_ptr<long long> frame = frame_;
    std::weak_ptr<Stage> stage = stage_;
    Dump& dump = Dump::ins();
    dump.addSection("frame", [frame] {
        auto f = frame.lock();
        return f ? nlohmann::json(*f) : nlohmann::json();
    });
    dump.addSection("time", [] { return nlohmann::json(Clock::global().nowMs()); });
    dump.addSection("tree", [stage] {
        auto s = stage.lock();
        return s ? TreeDump::tree(*s) : nlohmann::json::array();
    });
    dump.addSection("params", [] { return nlohmann::json(NativeApplication::ins().parameters()); });
    dump.addSection("settings", [] {
        const auto& s = DesktopSettings::ins();
        nlohmann::json out = {{"file", s.path()}, {"sound", s.soundOn()}, {"music", s.musicOn()},
                              {"fullScreen", s.fullScreen()}, {"window", nullptr}};
        // "window" stays null in the dump when the settings hold no window rectangle.
        if (const auto& w = s.window()) out["window"] = {{"x", w->x}, {"y", w->y}, {"width", w->width}, {"height", w->height}};
        return out;
    });
    // The services add their own sections ("ads", "webOpened") when first used; make them now
    // so that every dump has them, empty or not.
    Ads::ins();
    WebOpener::ins();
}

// Sets the clock to the coming tick's time: at frame 0 that is tick 1, which the first runTick
// sets again. Code that builds the game thus reads the same time as its first tick.
void Host::installGameClock() {
    clock_->set(timeOfTick(*frame_ + 1));
    Clock::setGlobal(clock_);
}

void Host::applyCommonOptions(uint64_t defaultSeed) {
    layOutScreens();
    Random::seedRun(options_.seed.value_or(defaultSeed));
    NativeApplication::ins().setParameters(options_.params);
    if (!options_.dataDir.empty()) LocalStore::setDirectory(options_.dataDir);
}

// The order is fixed: counter and clock move first, so input, tweens and frame handlers all read
// this tick's time. When delivering input asks for a stop, the tick ends there, already counted
// but with the tweens and the stage not advanced, so a final screenshot or dump shows the state at
// the stop. finishTick comes last, after the frame handlers have run.
void Host::runTick() {
    ++*frame_;
    clock_->set(timeOfTick(*frame_));
    deliverInput();
    if (stopRequested()) return;
    stage_->inputPath().deliverDue();
    pumpCompletions();
    advanceTweens();
    stage_->notifyEnterFrame();
    stage_->inputPath().finishTick();
}

void Host::runFrame() {
    runTick();
    // Asked again because the tick itself may have requested the stop; that frame is not
    // presented.
    if (!stopRequested()) present();
}

void Host::pumpCompletions() {
    LoadQueue::ins().update();
    SoundSystem::ins().update();
}

void Host::advanceTweens() {
    Tweener::ins().update();
}

void Host::deliverKey(int keyCode) {
    stage_->inputPath().deliver(InputEvent::key(InputEvent::Kind::KeyDown, keyCode));
}

const BitmapData& Host::renderStage() {
    stageRenderer().render(*stage_);
    // renderer_ cannot be null here, as stageRenderer has just made it if it was missing.
    return renderer_->target();
}

Renderer& Host::stageRenderer() {
    if (!renderer_) renderer_ = std::make_unique<Renderer>(stage_->stageWidth(), stage_->stageHeight());
    return *renderer_;
}

// Stretch wins when both options are set.
StageView::Fit Host::fit() const {
    if (options_.stretch) return StageView::Fit::Exact;
    return options_.keepAspect ? StageView::Fit::KeepAspect : StageView::Fit::Fill;
}

void Host::resizeTo(int width, int height) {
    const StageView::Size size{width, height};
    showPictureIn(StageView({stage_->stageWidth(), stage_->stageHeight()}, size, size, fit()));
}

void Host::showPictureIn(const StageView& view) {
    stageRenderer().setView(view.pictureSize().width, view.pictureSize().height, view.stageToPicture());
}

// A size that reaches the stage (from the window, a script or a record) lays its screen out as
// this host shows the stage.
void Host::layOutScreens() {
    const StageView::Size stageSize{stage_->stageWidth(), stage_->stageHeight()};
    const StageView::Fit how = fit();
    // Captures copies and not the host, because the stage is shared and may outlive it.
    stage_->setScreenLayout([stageSize, how](int w, int h, Rectangle& visible, Rectangle& clip) {
        const StageView view(stageSize, {w, h}, {w, h}, how);
        visible = view.visibleArea();
        clip = view.stageClip();
    });
}

// Renders afresh, so the picture shows the stage as it is now, even if no frame was ever drawn.
bool Host::saveScreenshot(const std::string& pngPath) {
    renderStage();
    return renderer_->saveScreenshot(pngPath);
}

bool Host::writeDump(const std::string& jsonPath) const { return Dump::ins().writeTo(jsonPath); }

void Host::addPathResolver(const std::string& prefix, PathResolver::Resolve resolve) {
    PathResolver::ins().addPrefix(prefix, std::move(resolve));
}

// The game is built only after open() returns 0, so it finds whatever open() sets up; any other
// code is passed back and startGame is never called.
int Host::openAndStart(const std::function<void()>& startGame) {
    if (int code = open(); code != 0) return code;
    startGame();
    return 0;
}

} // namespace platform
