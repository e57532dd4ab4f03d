#include "res/sound/Reverb.hpp"

#include <algorithm>
#include <array>
#include <memory>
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
constexpr size_t MAX_DELAY = 800;
constexpr float INPUT_GAIN = 0.03f;
constexpr float ALLPASS_FEEDBACK = 0.5f;
// Added to the room's input: keeps the decaying tail out of subnormal numbers, which are many
// times slower to compute with, and is far below anything audible.
constexpr float ANTI_DENORMAL = 1e-18f;
// Long enough for the tail to fall far below 16-bit resolution before the loop starts.
constexpr double CIRCULAR_PRIMING_SECONDS = 4.0;

class DelayLine {
public:
    explicit DelayLine(size_t delay) : size_(delay) {}
    float read() const { return buffer_[pos_]; }
    void writeAndAdvance(float value) {
        buffer_[pos_] = value;
        pos_ = pos_ + 1 == size_ ? 0 : pos_ + 1;
    }

private:
    std::array<float, MAX_DELAY> buffer_{};
    size_t size_;
    size_t pos_ = 0;
};

class Room {
public:
    Room(size_t spread, float feedback, float damping) : feedback_(feedback), damping_(damping) {
        for (size_t i = 0; i < COMB_DELAYS.size(); ++i) combs_[i] = std::make_unique<DelayLine>(COMB_DELAYS[i] + spread);
        for (size_t i = 0; i < ALLPASS_DELAYS.size(); ++i)
            allpasses_[i] = std::make_unique<DelayLine>(ALLPASS_DELAYS[i] + spread);
    }
    float process(float in) {
        float sum = 0.0f;
        float scaled = in * INPUT_GAIN + ANTI_DENORMAL;
        for (size_t i = 0; i < COMB_DELAYS.size(); ++i) {
            float out = combs_[i]->read();
            stores_[i] = out * (1.0f - damping_) + stores_[i] * damping_;
            combs_[i]->writeAndAdvance(scaled + stores_[i] * feedback_);
            sum += out;
        }
        for (auto& allpass : allpasses_) {
            float delayed = allpass->read();
            allpass->writeAndAdvance(sum + delayed * ALLPASS_FEEDBACK);
            sum = delayed - sum;
        }
        return sum;
    }

private:
    std::array<std::unique_ptr<DelayLine>, COMB_DELAYS.size()> combs_;
    std::array<std::unique_ptr<DelayLine>, ALLPASS_DELAYS.size()> allpasses_;
    std::array<float, COMB_DELAYS.size()> stores_{};
    float feedback_, damping_;
};

// The send at half rate: the mean of each pair of samples (wrapping on a circular track).
float halfRateInput(const std::vector<float>& samples, size_t pair, bool circular) {
    size_t a = pair * RATE_DIVIDER, b = a + 1;
    if (b >= samples.size()) b = circular ? b % samples.size() : a;
    return 0.5f * (samples[a] + samples[b]);
}

// Runs one side's room over the whole send; gives the half-rate output.
std::vector<float> runRoom(Room& room, const std::vector<float>& send, bool circular) {
    size_t pairs = (send.size() + RATE_DIVIDER - 1) / RATE_DIVIDER;
    if (circular) {
        size_t priming = std::min(pairs, Synth::framesOf(CIRCULAR_PRIMING_SECONDS) / RATE_DIVIDER);
        for (size_t p = pairs - priming; p < pairs; ++p) room.process(halfRateInput(send, p, true));
    }
    std::vector<float> out(pairs);
    for (size_t p = 0; p < pairs; ++p) out[p] = room.process(halfRateInput(send, p, circular));
    return out;
}

// Back to full rate by linear interpolation, added into `out`.
void addUpsampled(const std::vector<float>& half, float wet, bool circular, std::vector<float>& out) {
    size_t pairs = half.size();
    for (size_t i = 0; i < out.size(); ++i) {
        size_t p = i / RATE_DIVIDER;
        float value = half[p];
        if (i % RATE_DIVIDER) {
            size_t next = p + 1 < pairs ? p + 1 : (circular ? 0 : p);
            value = 0.5f * (value + half[next]);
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
    Room left(0, feedback, damping), right(RIGHT_SPREAD, feedback, damping);
    addUpsampled(runRoom(left, send.leftSamples(), circular), wet, circular, out.leftSamples());
    addUpsampled(runRoom(right, send.rightSamples(), circular), wet, circular, out.rightSamples());
}

} // namespace velmora::res
