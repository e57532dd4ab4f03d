#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/sound/Sound.hpp"

namespace velmora::res {

// Synthesised sounds, each made the first time it is asked for and then shared by every Sound
// made from it. Registering the library therefore costs nothing; a sound costs its synthesis
// once, when first played. Used from the one game thread only.
//
// The music pieces take a good part of a second each to make: a window asks for them to be made
// on a worker thread at start-up, so its first frames never wait for them. A sound asked for
// while the worker is still making it comes as a pending Sound (ready once made); its samples
// asked for directly are waited for.
class SoundBank {
public:
    SoundBank() = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    // Lets the worker finish the piece it is on and drops the rest.
    ~SoundBank();

    // The samples of sound `id`, synthesised now (or waited for) if not yet made; null for an
    // unknown number.
    std::shared_ptr<const platform::PcmData> pcm(int id);
    // A new Sound over sound `id`'s samples; pending while the worker is still making them.
    std::shared_ptr<platform::Sound> sound(int id);
    bool synthesised(int id) const { return cache_.count(id) > 0; }

    // Starts one worker that makes these sounds in the order given (unknown numbers and sounds
    // already made or on their way are left out). At most one worker runs at a time; a second
    // call while it runs is ignored.
    void synthesiseInBackground(const std::vector<int>& ids);

private:
    std::map<int, std::shared_ptr<const platform::PcmData>> cache_;
    std::map<int, platform::PendingPcm> pending_;
    std::thread worker_;
    std::atomic<bool> stopping_{false};
};

} // namespace velmora::res
