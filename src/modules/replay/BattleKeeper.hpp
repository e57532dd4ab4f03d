#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/events/Event.hpp"
#include "modules/replay/ReplayFile.hpp"
#include "utils/Singleton.hpp"

namespace platform {
class EventDispatcher;
}

namespace velmora {

// Keeps the record of the battle going, after every tick:
//  - a battle in a profile slot goes to the slot's kept file (SavedBattle) at most every
//    WRITE_EVERY ticks (written on the files' own thread, so that no frame waits for the
//    disk), and at once on keepNow() (the window closing, focus lost, the exit
//    question's Leave, the end of the run); the file goes when the battle ends, or is left
//    through the pause screen or a restart;
//  - the last finished battle, with its result, is what the result screen's replay button saves;
//  - with --record FILE, every battle's record is written to FILE when it ends (finished or
//    left), and the battle still going when the run ends.
// Nothing is written while a record is being played back (a resume or a replay): the kept file
// already holds that battle up to where it stood.
class BattleKeeper : public platform::Object, public Singleton<BattleKeeper> {
public:
    // Two seconds of play.
    static constexpr long long WRITE_EVERY_TICKS = 60;

    // The record of the battle shown now (its inputs and ticks so far), or none.
    using RecordReader = std::function<std::optional<ReplayFile::Contents>(bool duringTick)>;
    // Whether a record is being played back into the battle now.
    using PlayingBack = std::function<bool()>;

    BattleKeeper();

    // Listens to `stage`'s frames (after the game's own tick) and to focus loss.
    void start(const std::shared_ptr<platform::EventDispatcher>& stage, RecordReader reader, PlayingBack playingBack,
               std::string recordFile);
    void stop();

    // Looks at the battle after a tick: starts, ends and periodic writes.
    void afterTick();
    // Writes the battle going now, whenever it was last written.
    void keepNow();

    // The last battle that ended with a result, as its replay.
    const std::optional<ReplayFile::Contents>& lastFinished() const { return lastFinished_; }
    // Saves lastFinished() as a new replay file (ReplayFolder).
    bool saveLastFinished(std::string& where) const;

private:
    void onFrame(platform::Event& e);
    void onDeactivate(platform::Event& e);
    // The battle being watched is over: finished with a result, or left without one.
    void begin(const ReplayFile::Contents& record, bool playingBack);
    void ended(const ReplayFile::Contents& record, bool finished);
    // The slot's kept file gets `record`: later, on the files' own thread (writeKept), or
    // before the call returns (keepAtOnce). A failure is told once a battle.
    void writeKept(const ReplayFile::Contents& record);
    void keepAtOnce(const ReplayFile::Contents& record);
    static void tellFailure(std::atomic<bool>& told, const std::string& file, const std::string& why);
    void writeRecordFile(const ReplayFile::Contents& record) const;
    static ReplayFile::Outcome outcomeNow();

    RecordReader reader_;
    PlayingBack playingBack_;
    std::string recordFile_;
    std::weak_ptr<platform::EventDispatcher> stage_;
    // The battle being watched: its last record read, the slot it is kept in (-1 for none: a
    // practice or a replay) and the ticks it had when last written.
    enum class Watch { Idle, Going, Done };
    Watch watch_ = Watch::Idle;
    std::optional<ReplayFile::Contents> going_;
    int slot_ = -1;
    long long writtenTicks_ = -1;
    std::shared_ptr<std::atomic<bool>> failureTold_ = std::make_shared<std::atomic<bool>>(false);
    std::optional<ReplayFile::Contents> lastFinished_;
};

} // namespace velmora
