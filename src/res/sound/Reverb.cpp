#include "res/sound/Reverb.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "res/sound/Synth.hpp"

namespace velmora::res {

namespace {

// The room runs at half the sample rate: its tail is dark (damped) anyway, and this halves the
// cost of the most expensive stage of the music. Delays are in half-rate samples.
constexpr size_t RATE_DIVIDER = 2;
constexpr std::array<size_t, 6> COMB_DELAYS = {558, 594, 638, 678, 711, 778};
constexpr std::array<size_t, 3> ALLPASS_DELAYS = {278, 220, 170};
constexpr size_t RIGHT_SPREAD = 12;
constexpr float INPUT_GAIN = 0.03f;
constexpr float ALLPASS_FEEDBACK = 0.5f;
// Added to the room's input: keeps the decaying tail out of subnormal numbers, which are many
// times slower to compute with, and is far below anything audible.
constexpr float ANTI_DENORMAL = 1e-18f;
// Long enough for the tail to fall far below 16-bit resolution before the loop starts.
constexpr double CIRCULAR_PRIMING_SECONDS = 4.0;

constexpr size_t BLOCK = 128;

// Both sides' rooms, run a block at a time, each filter over the whole block in turn: the
// left and right filters of a stage share one loop, two independent chains the processor can
// overlap. Any block length gives the same result as running sample by sample.
class StereoRoom {
public:
    StereoRoom(float feedback, float damping) : feedback_(feedback), damping_(damping) {
        for (size_t side = 0; side < 2; ++side) {
            for (size_t i = 0; i < COMB_DELAYS.size(); ++i) combs_[side][i].buffer.assign(COMB_DELAYS[i] + side * RIGHT_SPREAD, 0.0f);
            for (size_t i = 0; i < ALLPASS_DELAYS.size(); ++i)
                allpasses_[side][i].buffer.assign(ALLPASS_DELAYS[i] + side * RIGHT_SPREAD, 0.0f);
        }
    }

    // in and out may not overlap; n <= BLOCK.
    void process(const float* inLeft, const float* inRight, float* outLeft, float* outRight, size_t n) {
        float scaledLeft[BLOCK], scaledRight[BLOCK];
        for (size_t j = 0; j < n; ++j) {
            scaledLeft[j] = inLeft[j] * INPUT_GAIN + ANTI_DENORMAL;
            scaledRight[j] = inRight[j] * INPUT_GAIN + ANTI_DENORMAL;
            outLeft[j] = outRight[j] = 0.0f;
        }
        for (size_t i = 0; i < COMB_DELAYS.size(); ++i) {
            Line& l = combs_[0][i];
            Line& r = combs_[1][i];
            for (size_t j = 0; j < n; ++j) {
                outLeft[j] += comb(l, scaledLeft[j]);
                outRight[j] += comb(r, scaledRight[j]);
            }
        }
        for (size_t i = 0; i < ALLPASS_DELAYS.size(); ++i) {
            Line& l = allpasses_[0][i];
            Line& r = allpasses_[1][i];
            for (size_t j = 0; j < n; ++j) {
                outLeft[j] = allpass(l, outLeft[j]);
                outRight[j] = allpass(r, outRight[j]);
            }
        }
    }

private:
    struct Line {
        std::vector<float> buffer;
        size_t pos = 0;
        float store = 0.0f; // the comb's damping filter
        void advance() { pos = pos + 1 == buffer.size() ? 0 : pos + 1; }
    };

    float comb(Line& line, float in) const {
        float out = line.buffer[line.pos];
        line.store = out * (1.0f - damping_) + line.store * damping_;
        line.buffer[line.pos] = in + line.store * feedback_;
        line.advance();
        return out;
    }

    static float allpass(Line& line, float in) {
        float delayed = line.buffer[line.pos];
        line.buffer[line.pos] = in + delayed * ALLPASS_FEEDBACK;
        line.advance();
        return delayed - in;
    }

    std::array<std::array<Line, COMB_DELAYS.size()>, 2> combs_;
    std::array<std::array<Line, ALLPASS_DELAYS.size()>, 2> allpasses_;
    float feedback_, damping_;
};

// The send at half rate: the mean of each pair of samples (wrapping on a circular track). On a
// circular track the loop's last seconds come first (going round it again if it is short), to
// fill the room before the loop starts; `priming` tells how many samples that is.
std::vector<float> halfRateInput(const std::vector<float>& samples, bool circular, size_t& priming) {
    size_t pairs = (samples.size() + RATE_DIVIDER - 1) / RATE_DIVIDER;
    priming = circular ? Synth::framesOf(CIRCULAR_PRIMING_SECONDS) / RATE_DIVIDER : 0;
    size_t offset = pairs - priming % pairs; // so that sample `priming` is the loop's first
    std::vector<float> out(priming + pairs);
    for (size_t k = 0; k < out.size(); ++k) {
        size_t pair = (k + offset) % pairs;
        size_t a = pair * RATE_DIVIDER, b = a + 1;
        if (b >= samples.size()) b = circular ? b % samples.size() : a;
        out[k] = 0.5f * (samples[a] + samples[b]);
    }
    return out;
}

// Back to full rate by linear interpolation, added into `out`; the first `skip` half-rate
// samples (the priming) are left out.
void addUpsampled(const std::vector<float>& half, size_t skip, float wet, bool circular, std::vector<float>& out) {
    size_t pairs = half.size() - skip;
    for (size_t i = 0; i < out.size(); ++i) {
        size_t p = i / RATE_DIVIDER;
        float value = half[skip + p];
        if (i % RATE_DIVIDER) {
            size_t next = p + 1 < pairs ? p + 1 : (circular ? 0 : p);
            value = 0.5f * (value + half[skip + next]);
        }
        out[i] += wet * value;
    }
}

} // namespace

void Reverb::apply(const Track& send, Track& out) const {
    if (send.frames() == 0 || send.frames() != out.frames()) return;
    auto feedback = static_cast<float>(std::clamp(settings_.room, 0.0, 0.9));
    auto damping = static_cast<float>(std::clamp(settings_.damping, 0.0, 1.0));
    auto wet = static_cast<float>(settings_.wet);
    bool circular = send.circular();
    size_t priming = 0;
    std::vector<float> left = halfRateInput(send.leftSamples(), circular, priming);
    std::vector<float> right = halfRateInput(send.rightSamples(), circular, priming);
    // The room's output takes the place of its input block by block: a music piece's send is
    // megabytes, and a second pair of buffers for the output would double them.
    StereoRoom room(feedback, damping);
    float blockLeft[BLOCK], blockRight[BLOCK];
    for (size_t at = 0; at < left.size(); at += BLOCK) {
        size_t n = std::min(BLOCK, left.size() - at);
        std::copy_n(&left[at], n, blockLeft);
        std::copy_n(&right[at], n, blockRight);
        room.process(blockLeft, blockRight, &left[at], &right[at], n);
    }
    addUpsampled(left, priming, wet, circular, out.leftSamples());
    addUpsampled(right, priming, wet, circular, out.rightSamples());
}

} // namespace velmora::res
