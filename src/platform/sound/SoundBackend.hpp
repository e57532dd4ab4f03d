#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/Sound.hpp"

namespace platform {

// Where sound channels actually play. The sound system talks to one backend at a time, always
// from the main thread. A voice is one started sound; its id is never reused.
class SoundBackend {
public:
    using Voice = uint64_t; // 0 means none

    static constexpr int MAX_VOICES = 32;

    virtual ~SoundBackend() = default;
    virtual const char* name() const = 0;

    // Starts `pcm` from `startMs`, `loops` times (INT32_MAX: for ever), at `gain` 0..1 and
    // `pan` -1 (left) .. 1 (right). Gives 0 when every voice is busy.
    virtual Voice start(const std::shared_ptr<const PcmData>& pcm, double startMs, int loops, double gain,
                        double pan) = 0;
    // Ends a voice without a completion; unknown or finished voices are ignored.
    virtual void stop(Voice voice) = 0;
    virtual void setGain(Voice voice, double gain, double pan) = 0;
    // Voices that played to their end since the last call, in the order they ended. `nowMs` is
    // the program's clock (backends that keep their own time may ignore it).
    virtual std::vector<Voice> collectFinished(double nowMs) = 0;
    virtual int activeVoices() const = 0;
};

} // namespace platform
