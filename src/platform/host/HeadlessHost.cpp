#include "platform/host/HeadlessHost.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <ostream>
#include <thread>

#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/services/WebOpener.hpp"
#include "platform/sound/SoundSystem.hpp"
#include "platform/store/DesktopSettings.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

HeadlessHost::HeadlessHost(std::shared_ptr<Stage> stage, HostOptions options, std::ostream& diagnostics)
    : Host(std::move(stage), std::move(options), diagnostics) {}

HeadlessHost::~HeadlessHost() = default;

int HeadlessHost::open() {
    installGameClock();
    applyCommonOptions(kDefaultSeed);
    // No device: the silent backend keeps real playback's timing on the virtual clock. Asked
    // for the device, the run is paced to real time so the device hears the game as it is.
    if (!options().soundDevice || !SoundSystem::ins().openDevice()) SoundSystem::ins().closeDevice();
    // No desktop: web addresses are only recorded.
    WebOpener::ins().setBackend(nullptr);
    // The player's own settings stay out of a headless run unless it names a file.
    DesktopSettings::ins().use(options().settings, diagnostics());
    if (!options().script.empty() && !runner_) {
        Script script = Script::load(options().script);
        for (const auto& p : script.problems()) diagnostics() << "velmora: " << where(p.line) << ": " << p.message << '\n';
        if (!script.ok()) return kExitBadInput;
        runner_.emplace(std::move(script), *this);
    }
    return 0;
}

void HeadlessHost::setScript(Script script) { runner_.emplace(std::move(script), *this); }

std::string HeadlessHost::where(int line) const {
    std::string file = options().script.empty() ? "script" : options().script;
    return line > 0 ? file + ":" + std::to_string(line) : file;
}

long long HeadlessHost::frameLimit() const {
    std::optional<long long> limit = options().frames;
    if (options().seconds) {
        // Whole frames covering S seconds; 0.1 s * 30 is 3.0000000000000004 and must stay 3.
        double exact = *options().seconds * kFramesPerSecond;
        double nearest = std::round(exact);
        auto frames = static_cast<long long>(std::fabs(exact - nearest) < 1e-9 ? nearest : std::ceil(exact));
        limit = limit ? std::min(*limit, frames) : frames;
    }
    if (limit) return *limit;
    long long scriptFrames = 1;
    if (runner_ && !runner_->script().empty()) {
        // The frame whose time first reaches the last line, then one more to show its effect.
        long long lastMs = runner_->script().lastMs();
        scriptFrames = std::max(1LL, (lastMs * kFramesPerSecond + 999) / 1000) + 1;
    }
    // A built-in player ends the run itself once its battle is over; the cap only stops a battle
    // that nobody ends (an idle player in the tutorial) from running for ever.
    // A script beside it decides instead, as it does alone.
    if (!options().bot.empty() && options().script.empty()) return kBotRunCapSeconds * kFramesPerSecond;
    // A record played back ends the run with its own last tick.
    if (playsARecord()) return std::numeric_limits<long long>::max();
    return scriptFrames;
}

bool HeadlessHost::playsARecord() const { return !options().playRecord.empty() || !options().replay.empty(); }

void HeadlessHost::deliverInput() {
    if (runner_) runner_->runDue(Clock::global().nowMs());
}

bool HeadlessHost::stopRequested() const { return runner_ && runner_->failure(); }

int HeadlessHost::run() {
    // Told once the game is built, as a window tells it of its size.
    if (options().size) {
        resizeTo(options().size->first, options().size->second);
        stage().inputPath().deliver(InputEvent::resize(options().size->first, options().size->second));
    }
    const long long limit = frameLimit();
    auto& app = NativeApplication::ins();
    const bool paced = options().soundDevice;
    const auto started = std::chrono::steady_clock::now();
    const InputPath& input = stage().inputPath();
    // A battle resumed from its record plays on after its tape; a run made to play one ends with it.
    const bool endsWithTape = playsARecord();
    while (frame() < limit && !app.exitRequested() && !stopRequested() && !(endsWithTape && input.tapeDone())) {
        if (paced) {
            const auto due = std::chrono::duration<double, std::milli>(timeOfFrame(frame()));
            std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
        }
        runFrame();
    }
    const int code = finish();
    if (paced) {
        // Lets the device play out what the last frames started before it closes.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SoundSystem::ins().closeDevice();
    }
    return code;
}

// Reports how the run ended and writes the end-of-run screenshot and dump (also after a failed
// line: they show the state it failed in).
int HeadlessHost::finish() {
    int code = 0;
    if (runner_ && runner_->failure()) {
        diagnostics() << "velmora: " << where(runner_->failure()->line) << ": " << runner_->failure()->message << '\n';
        code = kExitScriptFailed;
    } else if (runner_ && !runner_->finished() && !NativeApplication::ins().exitRequested()) {
        diagnostics() << "velmora: note: the run ended before " << runner_->pending() << " script line(s) were due\n";
    }
    if (!options().screenshot.empty() && !saveScreenshot(options().screenshot)) {
        diagnostics() << "velmora: cannot write the screenshot " << options().screenshot << '\n';
        if (code == 0) code = kExitFailure;
    }
    if (!options().dump.empty() && !writeDump(options().dump)) {
        diagnostics() << "velmora: cannot write the dump " << options().dump << '\n';
        if (code == 0) code = kExitFailure;
    }
    if (code == 0 && NativeApplication::ins().exitRequested()) code = NativeApplication::ins().exitCode();
    return code;
}

} // namespace platform
