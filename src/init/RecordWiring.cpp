#include "init/RecordWiring.hpp"

#include <iostream>
#include <memory>

#include "global/Application.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/replay/BattleKeeper.hpp"
#include "modules/replay/RecordLink.hpp"
#include "modules/replay/SavedBattle.hpp"
#include "modules/pause/Pause.hpp"
#include "modules/result/Result.hpp"
#include "modules/start/Start.hpp"
#include "modules/warBar/WarBar.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/host/HostOptions.hpp"
#include "platform/input/InputPath.hpp"

namespace velmora {

namespace {

// The exit code of a run whose --replay can't be played (as for a malformed script).
constexpr int kExitBadReplay = 2;

platform::InputPath* inputPath() {
    auto* stage = Application::STAGE.get();
    return stage ? &stage->inputPath() : nullptr;
}

platform::InputEvent pauseKey() {
    return platform::InputEvent::key(platform::InputEvent::Kind::KeyDown, platform::Keys::PAUSE);
}

// A battle resumed during its opening curtain can't pause yet (the pause screen waits for the
// curtain): the pause key goes in once the curtain has gone, through the input path, so that the
// record holds it on that tick and a later resume pauses there too.
class PauseAfterCurtain : public platform::Object {
public:
    void watch() {
        if (auto* stage = Application::STAGE.get()) stage->on(platform::Event::ENTER_FRAME, this, &PauseAfterCurtain::onFrame);
    }

private:
    void onFrame(platform::Event&) {
        auto* path = inputPath();
        if (path && path->tapePlaying()) return;
        const bool battle = Scenario::ins().isShow() && !(Result::exists() && Result::ins().isShow());
        if (battle && !(Pause::exists() && Pause::ins().isShow()) && WarBar::curtainPlaying()) return;
        if (auto* stage = Application::STAGE.get()) stage->off(platform::Event::ENTER_FRAME, this, &PauseAfterCurtain::onFrame);
        if (path && battle && !(Pause::exists() && Pause::ins().isShow())) path->post(pauseKey());
    }
};

// A record that ends with the game out of focus (kept at once when the window lost it) would
// leave the battle played again silent and unfocused while the player is plainly back: it gets
// the activation the player's return gives, on its last tick.
void backInFocus(BattleRecord& record) {
    using Kind = platform::InputEvent::Kind;
    for (auto it = record.inputs.rbegin(); it != record.inputs.rend(); ++it) {
        if (it->event.kind == Kind::Activate) return;
        if (it->event.kind == Kind::Deactivate) {
            record.inputs.push_back({record.ticks, platform::InputEvent::focus(true)});
            return;
        }
    }
}

std::shared_ptr<PauseAfterCurtain>& pauseAfterCurtain() {
    static auto watch = std::make_shared<PauseAfterCurtain>();
    return watch;
}

// What --replay played, to check its end against its result line.
struct ReplayPlayed {
    std::optional<ReplayFile::Outcome> expected;
    bool toTheEnd = false;
    std::string file;
};
ReplayPlayed& replayPlayed() {
    static ReplayPlayed played;
    return played;
}

// The record of the battle shown. Read while a tick runs, the tick counts as run: the battle's
// record counts the ticks before the one running.
std::optional<ReplayFile::Contents> battleGoing(bool duringTick) {
    auto record = Scenario::ins().record();
    if (!record) return std::nullopt;
    if (duringTick) ++record->ticks;
    return ReplayFile::Contents{SavedBattle::build(), std::move(*record), std::nullopt};
}

std::string describe(const ReplayFile::Outcome& o) {
    return std::string(o.won ? "a win" : "a loss") + " with " + std::to_string(o.kills) + " kills, " +
           std::to_string(o.losses) + " losses, " + std::to_string(o.seconds) + " s and a score of " +
           std::to_string(o.score);
}

void startReplayFile(const platform::HostOptions& options) {
    const auto read = ReplayFile::load(options.replay, SavedBattle::build());
    if (!read.ok()) {
        std::cerr << "velmora: can't play the replay " << options.replay << ": " << read.error << '\n';
        platform::NativeApplication::ins().exit(kExitBadReplay);
        return;
    }
    if (!RecordWiring::startReplay(*read.contents, options.tick, !options.headless)) {
        std::cerr << "velmora: can't play the replay " << options.replay << ": there is no level "
                  << read.contents->record.level << '\n';
        platform::NativeApplication::ins().exit(kExitBadReplay);
        return;
    }
    auto& played = replayPlayed();
    played.file = options.replay;
    played.expected = read.contents->outcome;
    played.toTheEnd = !options.tick || *options.tick >= read.contents->record.ticks;
}

} // namespace

void RecordWiring::start(platform::Stage& stage, const platform::HostOptions& options) {
    SavedBattle::removeLeftovers();
    auto self = std::static_pointer_cast<platform::Stage>(stage.self());
    BattleKeeper::ins().start(
        self, &battleGoing, [] { auto* path = inputPath(); return path && path->tapePlaying(); }, options.record);
    RecordLink::useResumer([](const ReplayFile::Contents& kept) { resume(kept.record); });
    RecordLink::useReplaySaver([](std::string& where) { return BattleKeeper::ins().saveLastFinished(where); });
    if (!options.replay.empty()) startReplayFile(options);
}

void RecordWiring::resume(const BattleRecord& record) {
    // The pause comes at the boundary after the last tick played again, before any other input:
    // on the tape, so that the battle's record holds it as it holds the player's own.
    BattleRecord paused = record;
    backInFocus(paused);
    paused.inputs.push_back({record.ticks, pauseKey()});
    if (!Scenario::replay(paused)) return;
    if (auto* path = inputPath()) path->setPace(platform::InputPath::Pace::CatchUp);
    pauseAfterCurtain()->watch();
}

bool RecordWiring::startReplay(const ReplayFile::Contents& replay, std::optional<long long> tick, bool holdAtEnd) {
    BattleRecord record = replay.record;
    if (tick) {
        // The battle as it stood at that tick: its inputs up to there, no further; past the
        // record's end it plays on with no more input.
        record.ticks = *tick;
        std::erase_if(record.inputs, [&](const platform::TickInput& in) { return in.tick > *tick; });
    }
    backInFocus(record);
    if (!ScenarioData::ins().getScenario(record.level)) return false;
    // A replay belongs to no slot: nothing it does is saved over a player's progress.
    ProfileData::ins().practice = true;
    Start::ins().hide();
    if (!Scenario::replay(record)) return false;
    if (auto* path = inputPath()) path->holdAtEnd(holdAtEnd && tick.has_value());
    return true;
}

void RecordWiring::finish() {
    BattleKeeper::ins().keepNow();
    const auto& played = replayPlayed();
    if (!played.expected || !played.toTheEnd) return;
    const auto& got = BattleKeeper::ins().lastFinished();
    if (!got || !got->outcome)
        std::cerr << "velmora: the replay " << played.file << " did not end as recorded (" << describe(*played.expected)
                  << "): the battle was still going\n";
    else if (*got->outcome != *played.expected)
        std::cerr << "velmora: the replay " << played.file << " did not end as recorded: " << describe(*got->outcome)
                  << " instead of " << describe(*played.expected) << '\n';
}

} // namespace velmora
