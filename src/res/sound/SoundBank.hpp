#pragma once
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <vector>

#include "platform/sound/Sound.hpp"
#include "res/sound/MusicCache.hpp"

namespace velmora::res {

// Synthesised sounds, each made the first time it is asked for and then shared by every Sound
// made from it. Registering the library therefore costs nothing; a sound costs its synthesis
// once, when first played. Used from the one game thread only.
//
// A program can hand the bank sounds it already holds (the music it was built with): each is
// taken from there instead of being made, in place or on the worker alike.
//
// A music piece takes a good part of a second to make, which a window cannot spend between two
// frames: the sounds named by makeInBackground are made on a worker thread when first asked
// for, and come as pending Sounds (ready once made) until then. Their samples asked for
// directly are waited for. Given a disk cache, the worker reads a piece from it when it is
// there and puts what it makes into it.
//
// Such a piece is megabytes, and a screen plays one at a time: the bank keeps it only while a
// Sound or a playing channel holds it, and makes (or copies, or reads) it again when it is
// asked for after that.
class SoundBank {
public:
    // The samples of sound `id`, synthesised now (or waited for) if not yet made; null for an
    // unknown number.
    std::shared_ptr<const platform::PcmData> pcm(int id);
    // A new Sound over sound `id`'s samples; pending while a worker is still making them.
    std::shared_ptr<platform::Sound> sound(int id);
    // Whether the bank has sound `id`'s samples now (made, or a piece still held).
    bool synthesised(int id) const { return kept(id) != nullptr; }

    // Gives the samples of a sound that need not be made, or nothing.
    using Source = std::function<std::optional<platform::PcmData>(int id)>;
    // From now on sounds are first looked for in `built` (called on the worker too).
    void useBuilt(Source built) { built_ = std::move(built); }
    // From now on these sounds are made on a worker thread when first asked for by sound().
    void makeInBackground(const std::vector<int>& ids, std::shared_ptr<const MusicCache> disk = nullptr);
    // Waits until no worker runs. A program calls it before it ends: a worker still making a
    // piece while the program's statics are torn down would use what is already gone.
    void waitForWorkers() const;

private:
    std::shared_ptr<const platform::PcmData> kept(int id) const;
    void keep(int id, std::shared_ptr<const platform::PcmData> made);
    // What finished workers made goes where the bank keeps it.
    void collectFinished();

    std::map<int, std::shared_ptr<const platform::PcmData>> cache_;
    std::map<int, std::weak_ptr<const platform::PcmData>> held_; // the pieces made in the background
    std::set<int> background_;
    std::shared_ptr<const MusicCache> disk_;
    Source built_;
    // Futures of std::async: the last one dropped waits for its worker, so none outlives the bank.
    std::map<int, platform::PendingPcm> pending_;
};

} // namespace velmora::res
