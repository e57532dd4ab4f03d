#include "res/sound/Sequencer.hpp"

#include <cmath>
#include <vector>

#include "res/sound/Synth.hpp"

namespace velmora::res {

namespace {
constexpr uint32_t NOISE_GRAINS = 4;
}

size_t Sequencer::loopFrames(const Score& score) {
    return Synth::framesOf(score.totalSteps() * score.stepSeconds());
}

Track Sequencer::render(const Score& score) {
    size_t frames = loopFrames(score);
    Track dry(frames, true);
    Track send(frames, true);
    for (const Score::Part& part : score.parts) {
        // Tones repeat within a part (its instrument's notes), hardly ever across parts: each
        // part's renders are dropped once it is mixed rather than all held until the piece is
        // done. A tone two parts share is rendered again, to the very same samples.
        RenderCache cache;
        playPart(score, part, dry, send, cache);
    }
    Reverb(score.reverb).apply(send, dry);
    return dry;
}

Tone Sequencer::voice(const Score& score, const Score::Instrument& instrument, const Tone& layer,
                      const Score::Note& note) {
    Tone tone = layer;
    if (instrument.pitched) {
        double hz = Synth::midiToHz(note.midi);
        tone.freq = layer.freq * hz;
        tone.freqEnd = layer.freqEnd > 0 ? layer.freqEnd * hz : 0;
        // Filters follow the pitch a little, so high notes aren't dulled and low ones stay round.
        double tracking = std::sqrt(hz / 440.0);
        if (layer.cutoff > 0) tone.cutoff = layer.cutoff * tracking;
        if (layer.cutoffEnd > 0) tone.cutoffEnd = layer.cutoffEnd * tracking;
    }
    if (!instrument.fixedGate) tone.gate = note.steps * score.stepSeconds() * instrument.legato;
    tone.gain = layer.gain * note.velocity * instrument.gain;
    tone.pan = instrument.pan + layer.pan;
    tone.start = 0;
    return tone;
}

const std::vector<float>& Sequencer::rendered(const Tone& tone, RenderCache& cache) {
    auto found = cache.find(tone);
    if (found != cache.end()) return found->second;
    std::vector<float>& samples = cache[tone];
    Synth::render(tone, samples);
    return samples;
}

void Sequencer::playPart(const Score& score, const Score::Part& part, Track& dry, Track& send, RenderCache& cache) {
    const Score::Instrument& instrument = part.instrument;
    uint32_t noteIndex = 0;
    for (const Score::Note& note : part.notes) {
        ++noteIndex;
        for (const Tone& layer : instrument.layers) {
            Tone tone = voice(score, instrument, layer, note);
            // Noise comes in a few grains taken in turn, so repeated hits don't sound stamped.
            if (tone.wave == Tone::Wave::Noise || tone.crackleHz > 0)
                tone.seed = layer.seed * 7919u + noteIndex % NOISE_GRAINS;
            const std::vector<float>& mono = rendered(tone, cache);
            for (int echo = 0; echo <= instrument.echoes; ++echo) {
                double level = std::pow(instrument.echoFeedback, echo);
                double pan = tone.pan;
                if (echo > 0) pan += (echo % 2 == 1 ? instrument.echoPan : -instrument.echoPan);
                int step = note.step + echo * instrument.echoSteps;
                size_t at = Synth::framesOf(step * score.stepSeconds());
                auto gl = static_cast<float>(level * Track::panLeft(pan));
                auto gr = static_cast<float>(level * Track::panRight(pan));
                dry.mixMono(mono, at, gl, gr);
                auto s = static_cast<float>(instrument.reverbSend);
                if (s > 0) send.mixMono(mono, at, gl * s, gr * s);
            }
        }
    }
}

} // namespace velmora::res
