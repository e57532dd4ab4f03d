#pragma once
#include <map>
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
// A music piece takes a good part of a second to make, which a window cannot spend between two
// frames: the sounds named by makeInBackground are made on a worker thread when first asked
// for, and come as pending Sounds (ready once made) until then. Their samples asked for
// directly are waited for. Given a disk cache, the worker reads a piece from it when it is
// there and puts what it makes into it.
class SoundBank {
public:
    // The samples of sound `id`, synthesised now (or waited for) if not yet made; null for an
    // unknown number.
    std::shared_ptr<const platform::PcmData> pcm(int id);
    // A new Sound over sound `id`'s samples; pending while a worker is still making them.
    std::shared_ptr<platform::Sound> sound(int id);
    bool synthesised(int id) const { return cache_.count(id) > 0; }

    // From now on these sounds are made on a worker thread when first asked for by sound().
    void makeInBackground(const std::vector<int>& ids, std::shared_ptr<const MusicCache> disk = nullptr);
    // Waits until no worker runs. A program calls it before it ends: a worker still making a
    // piece while the program's statics are torn down would use what is already gone.
    void waitForWorkers() const;

private:
    std::map<int, std::shared_ptr<const platform::PcmData>> cache_;
    std::set<int> background_;
    std::shared_ptr<const MusicCache> disk_;
    // Futures of std::async: the last one dropped waits for its worker, so none outlives the bank.
    std::map<int, platform::PendingPcm> pending_;
};

} // namespace velmora::res
