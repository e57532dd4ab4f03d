#pragma once
#include <cstddef>
#include <vector>

#include "platform/sound/Sound.hpp"
#include "res/sound/Tone.hpp"

namespace velmora::res {

// A stereo mixing buffer of float samples at the synth's rate. A circular track is one period
// of a loop: whatever is mixed past its end wraps around to its start, so notes and echoes that
// ring over the seam continue at the beginning and the loop has no click.
class Track {
public:
    Track(size_t frames, bool circular);

    size_t frames() const { return left_.size(); }
    bool circular() const { return circular_; }
    float left(size_t frame) const { return left_[frame]; }
    float right(size_t frame) const { return right_[frame]; }
    std::vector<float>& leftSamples() { return left_; }
    std::vector<float>& rightSamples() { return right_; }
    const std::vector<float>& leftSamples() const { return left_; }
    const std::vector<float>& rightSamples() const { return right_; }

    // Renders `tone` and mixes it in at tone.start, panned by tone.pan, scaled by `gain`.
    void addTone(const Tone& tone, double gain = 1.0);
    // Mixes a mono signal in from frame `at` with a gain per side. On a one-shot track whatever
    // falls past the end is dropped.
    void mixMono(const std::vector<float>& mono, size_t at, float gainLeft, float gainRight);
    void mix(const Track& other, float gain);

    // Gains for equal-power panning (-1 left .. 1 right).
    static float panLeft(double pan);
    static float panRight(double pan);

    // Fades the last `seconds` to silence, so a one-shot sound always ends at rest.
    void fadeOut(double seconds);
    double peak() const;
    void scale(double gain);
    // 16-bit stereo PCM of the samples as they are (1 is full scale; beyond it is held there).
    platform::PcmData toPcm() const;
    // 16-bit stereo PCM scaled so that the loudest sample sits at `peakDb` dBFS (below 0, so
    // nothing clips). A silent track stays silent.
    platform::PcmData toPcm(double peakDb) const;

private:
    platform::PcmData quantised(double scale) const;
    std::vector<float> left_, right_;
    bool circular_;
    std::vector<float> scratch_;
};

} // namespace velmora::res
