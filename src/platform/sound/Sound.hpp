#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "platform/core/Object.hpp"

namespace platform {

class SoundChannel;

// Decoded sound: interleaved signed 16-bit samples.
struct PcmData {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double durationMs() const { return sampleRate > 0 ? 1000.0 * static_cast<double>(frames()) / sampleRate : 0; }
};

// Samples still being made on another thread.
using PendingPcm = std::shared_future<std::shared_ptr<const PcmData>>;

// A library sound. play() starts it on a new channel, `loops` times in a row (at least once;
// INT32_MAX is for ever), and gives null when no channel is free.
//
// A sound made from pending samples is not ready until they arrive; anything that needs them
// before then waits for them, so a caller that must not wait asks ready() first.
class Sound : public Object {
public:
    explicit Sound(std::shared_ptr<const PcmData> pcm) : pcm_(std::move(pcm)) {}
    explicit Sound(PendingPcm pending) : pending_(std::move(pending)) {}
    bool ready() const;
    const PcmData& pcm() const { return *shared(); }
    const std::shared_ptr<const PcmData>& shared() const;
    double length() const { return shared() ? shared()->durationMs() : 0; } // ms
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 1, double volume = 1, double pan = 0);

private:
    mutable std::shared_ptr<const PcmData> pcm_;
    mutable PendingPcm pending_;
};

} // namespace platform
