#include "modules/replay/BattleKeeper.hpp"

#include <cstdio>

#include "modules/BattleLink.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/replay/ReplayFolder.hpp"
#include "modules/replay/SavedBattle.hpp"
#include "modules/result/Result.hpp"
#include "modules/warBar/WarBar.hpp"
#include "platform/core/AtomicFile.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace velmora {


BattleKeeper::BattleKeeper() : Singleton("BattleKeeper has already existed") {}

void BattleKeeper::start(const std::shared_ptr<platform::EventDispatcher>& stage, RecordReader reader,
                         PlayingBack playingBack, std::string recordFile) {
    stop();
    reader_ = std::move(reader);
    playingBack_ = std::move(playingBack);
    recordFile_ = std::move(recordFile);
    lastFinished_.reset();
    stage_ = stage;
    if (stage) stage->on(platform::Event::ENTER_FRAME, this, &BattleKeeper::onFrame);
    platform::NativeApplication::ins().on(platform::Event::DEACTIVATE, this, &BattleKeeper::onDeactivate);
}

void BattleKeeper::stop() {
    if (auto stage = stage_.lock()) stage->off(platform::Event::ENTER_FRAME, this, &BattleKeeper::onFrame);
    platform::NativeApplication::ins().off(platform::Event::DEACTIVATE, this, &BattleKeeper::onDeactivate);
    stage_.reset();
    going_.reset();
    watch_ = Watch::Idle;
    slot_ = -1;
    writtenTicks_ = -1;
}

void BattleKeeper::onFrame(platform::Event&) { afterTick(); }

// Focus lost: the player may not come back (a laptop's lid, a logout).
void BattleKeeper::onDeactivate(platform::Event&) { keepNow(); }

ReplayFile::Outcome BattleKeeper::outcomeNow() {
    ReplayFile::Outcome o;
    o.won = BattleLink::win();
    o.kills = BattleLink::kill();
    o.losses = BattleLink::loss();
    o.seconds = WarBar::exists() ? WarBar::ins().time() : 0;
    o.score = BattleLink::score();
    return o;
}

void BattleKeeper::begin(const ReplayFile::Contents& record, bool playingBack) {
    watch_ = Watch::Going;
    slot_ = ProfileData::ins().practice ? -1 : ProfileData::ins().order;
    // A battle rebuilt from its kept file is in that file already, up to where it stood.
    writtenTicks_ = playingBack ? record.record.ticks : -1;
    // A flag of the battle's own: a write of the battle before may still fail after this.
    failureTold_ = std::make_shared<std::atomic<bool>>(false);
}

void BattleKeeper::afterTick() {
    if (!reader_) return;
    const bool playingBack = playingBack_ && playingBack_();
    std::optional<ReplayFile::Contents> now = BattleLink::battleShown() ? reader_(true) : std::nullopt;
    // A battle started afresh within one tick (a restart) shows as a record that went back.
    const bool restarted = now && going_ && (now->record.ticks < going_->record.ticks || now->record.seed != going_->record.seed);
    if (!now || restarted) {
        if (watch_ == Watch::Going) ended(*going_, false);
        watch_ = Watch::Idle;
        going_.reset();
        if (!now) return;
    }
    if (watch_ == Watch::Idle) begin(*now, playingBack);
    going_ = std::move(now);
    // Behind the result screen the battle is over; it is not watched again until another starts.
    if (watch_ == Watch::Done) return;
    if (Result::exists() && Result::ins().isShow()) {
        going_->outcome = outcomeNow();
        ended(*going_, true);
        watch_ = Watch::Done;
        return;
    }
    if (playingBack) {
        writtenTicks_ = going_->record.ticks;
        return;
    }
    if (writtenTicks_ < 0 || going_->record.ticks - writtenTicks_ >= WRITE_EVERY_TICKS) writeKept(*going_);
}

void BattleKeeper::keepNow() {
    if (!reader_ || (playingBack_ && playingBack_())) return;
    if (!BattleLink::battleShown() || watch_ == Watch::Done || (Result::exists() && Result::ins().isShow())) return;
    auto now = reader_(false);
    if (!now) return;
    if (watch_ == Watch::Idle) begin(*now, false);
    going_ = std::move(now);
    // Asked when the run may end next (the window closing, focus lost): on the disk before
    // this returns.
    keepAtOnce(*going_);
    writeRecordFile(*going_);
}

void BattleKeeper::ended(const ReplayFile::Contents& record, bool finished) {
    if (slot_ >= 0) SavedBattle::remove(slot_);
    if (finished) lastFinished_ = record;
    writeRecordFile(record);
    slot_ = -1;
    writtenTicks_ = -1;
}

void BattleKeeper::writeKept(const ReplayFile::Contents& record) {
    writtenTicks_ = record.record.ticks;
    if (slot_ < 0) return;
    // Written on the files' own thread: a frame of the battle never waits for the disk.
    SavedBattle::keep(slot_, record, [told = failureTold_, file = SavedBattle::path(slot_)](const std::string& why) {
        tellFailure(*told, file, why);
    });
}

void BattleKeeper::keepAtOnce(const ReplayFile::Contents& record) {
    writtenTicks_ = record.record.ticks;
    if (slot_ < 0) return;
    std::string why;
    if (!SavedBattle::save(slot_, record, why)) tellFailure(*failureTold_, SavedBattle::path(slot_), why);
}

void BattleKeeper::tellFailure(std::atomic<bool>& told, const std::string& file, const std::string& why) {
    // Once a battle: the game plays on, and a full disk would otherwise speak every two seconds.
    if (told.exchange(true)) return;
    std::fprintf(stderr, "The battle could not be kept in %s: %s\n", file.c_str(), why.c_str());
}

void BattleKeeper::writeRecordFile(const ReplayFile::Contents& record) const {
    if (recordFile_.empty()) return;
    std::string why;
    if (!platform::AtomicFile::replace(recordFile_, ReplayFile::compose(record), why))
        std::fprintf(stderr, "velmora: can't write the record %s: %s\n", recordFile_.c_str(), why.c_str());
}

bool BattleKeeper::saveLastFinished(std::string& where) const {
    if (!lastFinished_) {
        where = "no battle has ended yet";
        return false;
    }
    return ReplayFolder::save(*lastFinished_, where);
}

} // namespace velmora
