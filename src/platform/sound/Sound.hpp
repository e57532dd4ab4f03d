#pragma once
#include <cstdint>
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

// A library sound. play() starts it on a new channel, `loops` times in a row (at least once;
// INT32_MAX is for ever), and gives null when no channel is free.
class Sound : public Object {
public:
    explicit Sound(std::shared_ptr<const PcmData> pcm) : pcm_(std::move(pcm)) {}
    const PcmData& pcm() const { return *pcm_; }
    const std::shared_ptr<const PcmData>& shared() const { return pcm_; }
    double length() const { return pcm_ ? pcm_->durationMs() : 0; } // ms
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 1, double volume = 1, double pan = 0);

private:
    std::shared_ptr<const PcmData> pcm_;
};

} // namespace platform
