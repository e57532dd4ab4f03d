#pragma once
#include <map>
#include <vector>

#include "res/sound/Score.hpp"
#include "res/sound/Track.hpp"

namespace velmora::res {

// Plays a score into one period of a loop: a circular track exactly `bars` bars long, with the
// release of every note and the reverb tail wrapped around to the start.
class Sequencer {
public:
    static Track render(const Score& score);
    static size_t loopFrames(const Score& score);

private:
    // Rendered tones by their description: a part repeats the same notes (chords, bass
    // notes, drum hits) many times, and each is synthesised only once.
    using RenderCache = std::map<Tone, std::vector<float>>;

    static void playPart(const Score& score, const Score::Part& part, Track& dry, Track& send, RenderCache& cache);
    static const std::vector<float>& rendered(const Tone& tone, RenderCache& cache);
    static Tone voice(const Score& score, const Score::Instrument& instrument, const Tone& layer,
                      const Score::Note& note);
};

} // namespace velmora::res
