/*
 * Tests the sound code from the bottom up: single tones, mixing into tracks, reverb, whole scores
 * rendered as loops, and the text notation that supplies notes. The audio tests render a short
 * sound, cut windows out of it by time in seconds and measure pitch, level or offset there, so
 * tolerances stand in for exact samples where rounding matters. The notation and arranger tests
 * compare note numbers and steps directly. The tests share helpers but no state; each builds its
 * own tones, tracks and scores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "SoundAnalysis.hpp"
#include "res/sound/Arranger.hpp"
#include "res/sound/Notation.hpp"
#include "res/sound/Reverb.hpp"
#include "res/sound/Score.hpp"
#include "res/sound/Sequencer.hpp"
#include "res/sound/Synth.hpp"
#include "res/sound/Track.hpp"

using namespace sound_test;
using velmora::res::Arranger;
using velmora::res::Notation;
using velmora::res::Reverb;
using velmora::res::Score;
using velmora::res::Sequencer;
using velmora::res::Synth;
using velmora::res::Tone;
using velmora::res::Track;
using Wave = Tone::Wave;
using Filter = Tone::Filter;

namespace {

// Widens the float samples to double, the type the measuring helpers take. The conversion is
// exact, so tests may still compare two renderings with EXPECT_EQ.
std::vector<double> render(const Tone& tone) {
    std::vector<float> out;
    Synth::render(tone, out);
    return std::vector<double>(out.begin(), out.end());
}

// Half-open window in seconds: the sample at `to` is not included. The ends are not clamped, so
// callers must keep both inside the sound, which is why the length is asserted first where it is
// itself under test.
std::vector<double> slice(const std::vector<double>& x, double from, double to) {
    return std::vector<double>(x.begin() + long(framesAt(from)), x.begin() + long(framesAt(to)));
}

// A 2 ms attack, no decay, full sustain and a 10 ms release leave a constant level in between.
// With the default 0.4 s gate, windows from 0.05 to 0.35 s miss both ramps.
Tone steady(Wave wave, double hz, double seconds = 0.4) {
    return Tone::of(wave, hz, seconds, Tone::Envelope{0.002, 0.0, 1.0, 0.01});
}

} // namespace

// --- oscillators and envelopes ---

struct PitchCase {
    Wave wave;
    double hz;
};

// Carries no state of its own; it exists so that one test body runs for each wave and frequency
// listed below.
class OscillatorPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(OscillatorPitch, SoundsAtItsFrequency) {
    auto x = render(steady(GetParam().wave, GetParam().hz));
    // The tolerance is relative: 1% allows 1.1 Hz at 110 Hz and 15 Hz at 1500 Hz.
    EXPECT_NEAR(pitchHz(slice(x, 0.05, 0.25)), GetParam().hz, GetParam().hz * 0.01);
    // This 0.3 s window holds a whole number of periods at every listed frequency, such as 33 at
    // 110 Hz and 99 at 330 Hz. No part of a cycle is left over to pull the average away from zero.
    EXPECT_NEAR(mean(slice(x, 0.05, 0.35)), 0.0, 0.01) << "no offset";
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorPitch,
                         ::testing::Values(PitchCase{Wave::Sine, 110}, PitchCase{Wave::Sine, 440},
                                           PitchCase{Wave::Square, 110}, PitchCase{Wave::Square, 1500},
                                           PitchCase{Wave::Saw, 220}, PitchCase{Wave::Saw, 1500},
                                           PitchCase{Wave::Triangle, 330}, PitchCase{Wave::Triangle, 1500}));

TEST(Oscillator, NarrowPulsesCarryNoOffset) {
    // A plain pulse between -1 and 1 that is high for a fifth of the time averages 0.2 - 0.8 =
    // -0.6. The test passes only if that offset is taken out, and the pitch must survive it.
    auto x = render(steady(Wave::Square, 300).pulse(0.2));
    EXPECT_NEAR(mean(slice(x, 0.05, 0.35)), 0.0, 0.01);
    EXPECT_NEAR(pitchHz(slice(x, 0.05, 0.25)), 300, 3);
}

TEST(Oscillator, NoiseIsTheSameForASeedAndDiffersBetweenSeeds) {
    Tone noise = steady(Wave::Noise, 1, 0.1);
    // Exact equality, sample for sample: a seed fixes the whole sequence, so rendering twice
    // cannot differ.
    EXPECT_EQ(render(noise.seeded(7)), render(noise.seeded(7)));
    EXPECT_NE(render(noise.seeded(7)), render(noise.seeded(8)));
    auto x = render(noise);
    // The 0.1 s gate and 0.01 s release give about 4850 samples. The average of that many
    // independent values strays from zero by roughly 0.58 / sqrt(4850), or 0.008, which the bound
    // of 0.02 allows for.
    EXPECT_NEAR(mean(x), 0.0, 0.02);
    EXPECT_GT(rms(x), 0.4); // uniform in [-1, 1]: about 0.58
}

TEST(Envelope, RisesHoldsAtSustainAndReleasesToSilence) {
    // In order: 10 ms attack, 20 ms decay, sustain at 0.5 and 100 ms release, on a 0.2 s gate.
    Tone tone = Tone::of(Wave::Sine, 1000, 0.2, Tone::Envelope{0.01, 0.02, 0.5, 0.1});
    auto x = render(tone);
    // The release is added after the gate: 0.2 + 0.1 = 0.3 s, or 13230 samples. This is an ASSERT
    // because the windows below reach up to 0.3 s and would read past a shorter buffer.
    ASSERT_EQ(x.size(), size_t(std::lround(0.3 * RATE))) << "gate plus release";
    EXPECT_EQ(x.front(), 0.0);
    // The window straddles the 10 ms point where attack turns into decay. At 1000 Hz it spans six
    // cycles, so the peak is taken from real crests and not from one unlucky phase.
    EXPECT_GT(peak(slice(x, 0.008, 0.014)), 0.75) << "full level around the end of the attack";
    EXPECT_NEAR(peak(slice(x, 0.15, 0.2)), 0.5, 0.02) << "sustain level while held";
    // The release falls steadily to nothing.
    double previous = peak(slice(x, 0.2, 0.22));
    // Each 20 ms window holds 20 cycles, so its peak follows the envelope. The last one starts at
    // 0.28 and ends with the sound at 0.3; stopping t below 0.29 keeps rounding from letting in
    // another that would run past the end.
    for (double t = 0.22; t < 0.29; t += 0.02) {
        double now = peak(slice(x, t, t + 0.02));
        EXPECT_LT(now, previous);
        previous = now;
    }
    EXPECT_LT(std::abs(x.back()), 1e-3);
}

TEST(Envelope, AGateShorterThanTheAttackReleasesFromWhereItGot) {
    // The gate closes 5 ms into a 20 ms attack. A straight rise would be at 5 / 20 = 0.25 by then,
    // so the limit of 0.3 catches a release that jumps to full level first.
    Tone tone = Tone::of(Wave::Sine, 500, 0.005, Tone::Envelope{0.02, 0.0, 1.0, 0.03});
    auto x = render(tone);
    EXPECT_LT(peak(x), 0.3) << "never reached full level";
    EXPECT_LT(std::abs(x.back()), 1e-3);
}

TEST(Glide, MovesFromTheStartPitchToTheEndPitch) {
    // With no time given, the glide takes the whole 0.4 s gate. The release is a long 0.2 s so
    // that there is still sound to measure after the glide has ended.
    Tone tone = Tone::of(Wave::Sine, 200, 0.4, Tone::Envelope{0.005, 0.0, 1.0, 0.2}).glideTo(800);
    auto x = render(tone);
    // Halfway through this window, at 0.025 s, a glide by equal ratios is at 200 * 4^(0.025 /
    // 0.4), about 218 Hz, inside the allowed 195 to 225. One that rose by equal steps in hertz
    // would be near 237 Hz and fail.
    EXPECT_NEAR(pitchHz(slice(x, 0.005, 0.045)), 210, 15);
    EXPECT_NEAR(pitchHz(slice(x, 0.42, 0.5)), 800, 16) << "and stays there through the release";
}

TEST(Glide, AShortGlideHoldsItsTargetAfterwards) {
    // The second argument ends the glide after 0.05 s, well before the gate does. If the pitch
    // went on falling at the same rate it would reach 250 Hz by 0.1 s, where the measured window
    // begins.
    Tone tone = Tone::of(Wave::Sine, 1000, 0.3, Tone::Envelope{0.005, 0.0, 1.0, 0.02}).glideTo(500, 0.05);
    auto x = render(tone);
    EXPECT_NEAR(pitchHz(slice(x, 0.1, 0.28)), 500, 5);
}

struct FilterCase {
    Filter filter;
    double cutoff, q, toneHz;
    // Both bounds are in decibels relative to the unfiltered sine, so 0 means unchanged.
    double minDb, maxDb; // gain for a sine
};

class FilterResponse : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterResponse, PassesAndStopsWhatItShould) {
    const FilterCase& c = GetParam();
    // The 0 stands where the sweep test below passes its end cutoff; these cases measure the
    // response at one cutoff.
    auto x = render(steady(Wave::Sine, c.toneHz).through(c.filter, c.cutoff, 0, c.q));
    // A full-level sine has an rms of sqrt(0.5), so the quotient is the filter's gain and 1 gives
    // 0 dB. Starting at 0.1 s leaves out the filter's settling.
    double gainDb = dbfs(rms(slice(x, 0.1, 0.35)) / std::sqrt(0.5));
    EXPECT_GE(gainDb, c.minDb);
    EXPECT_LE(gainDb, c.maxDb);
}

// The bounds pin the slope as well as the direction. A tone ten times the cutoff is 3.3 octaves
// away: 12 dB per octave puts it near -40 dB, below the -35 limit, while 6 dB per octave would
// only reach about -20. In the last case a Q of 4 means 20 * log10(4), about 12 dB, in the middle
// of 10 to 14.
INSTANTIATE_TEST_SUITE_P(
    Modes, FilterResponse,
    ::testing::Values(FilterCase{Filter::LowPass, 4000, 0.707, 100, -1, 0.5},   // pass band
                      FilterCase{Filter::LowPass, 400, 0.707, 4000, -100, -35}, // over three octaves above
                      FilterCase{Filter::HighPass, 4000, 0.707, 100, -100, -50},
                      FilterCase{Filter::HighPass, 400, 0.707, 4000, -1, 0.5},
                      FilterCase{Filter::BandPass, 1000, 2.0, 1000, -0.5, 0.5}, // unity at the centre
                      FilterCase{Filter::BandPass, 1000, 2.0, 8000, -100, -20},
                      FilterCase{Filter::LowPass, 1000, 4.0, 1000, 10, 14})); // resonance peaks by Q

TEST(Filter, ASweepingCutoffDarkensTheSoundOverTime) {
    // A saw is rich in high harmonics, which make its large jumps between samples. With the cutoff
    // falling from 8000 to 300 Hz, few of them are left in the late window, hence the factor of
    // three.
    Tone tone = steady(Wave::Saw, 220, 0.5).through(Filter::LowPass, 8000, 300);
    auto x = render(tone);
    // Steps between samples measure brightness.
    EXPECT_GT(rms(steps(slice(x, 0.02, 0.1))), 3 * rms(steps(slice(x, 0.4, 0.48))));
}

TEST(Crackle, BreaksASteadyNoiseIntoIrregularBursts) {
    auto steadyNoise = render(steady(Wave::Noise, 1, 0.4));
    auto crackling = render(steady(Wave::Noise, 1, 0.4).crackling(50));
    // Dividing the 90th percentile by the 10th makes the result independent of overall loudness
    // and of a few stray windows. If the quiet windows are wholly silent the quotient is infinite,
    // which still passes the check for crackling.
    auto spread = [](const std::vector<double>& x) { // how much the level varies between 10 ms windows
        std::vector<double> levels;
        const size_t window = framesAt(0.01);
        // Steps through whole windows only, about 30 of them; a partial one at the end would be
        // measured with the wrong divisor. The range avoids the attack and the release.
        for (size_t at = framesAt(0.05); at + window <= framesAt(0.35); at += window) {
            double sum = 0;
            for (size_t i = at; i < at + window; ++i) sum += x[i] * x[i];
            levels.push_back(std::sqrt(sum / double(window)));
        }
        return percentile(levels, 0.9) / percentile(levels, 0.1);
    };
    EXPECT_LT(spread(steadyNoise), 1.3);
    EXPECT_GT(spread(crackling), 2.0);
}

// --- tracks ---

TEST(TrackMixing, AOneShotTrackDropsWhatFallsPastItsEnd) {
    Track track(1000, false);
    // Of the 300 samples starting at frame 800, 200 fit and the last 100 are dropped. Frame 0
    // staying at zero shows that they did not wrap. The last two arguments are the left and right
    // gains.
    track.mixMono(std::vector<float>(300, 1.0f), 800, 1.0f, 0.5f);
    EXPECT_EQ(track.left(799), 0.0f);
    EXPECT_EQ(track.left(800), 1.0f);
    EXPECT_EQ(track.right(999), 0.5f);
    EXPECT_EQ(track.left(0), 0.0f);
    track.mixMono(std::vector<float>(10, 1.0f), 5000, 1.0f, 1.0f); // wholly past the end
    EXPECT_EQ(track.peak(), 1.0);
}

TEST(TrackMixing, ACircularTrackWrapsWhatFallsPastItsEndToItsStart) {
    Track track(1000, true);
    // Here the 100 samples that do not fit land on frames 0 to 99, so frame 100 is the first left
    // untouched.
    track.mixMono(std::vector<float>(300, 1.0f), 800, 1.0f, 1.0f);
    EXPECT_EQ(track.left(999), 1.0f);
    EXPECT_EQ(track.left(0), 1.0f);
    EXPECT_EQ(track.left(99), 1.0f);
    EXPECT_EQ(track.left(100), 0.0f);
    // A start beyond the end counts round the loop; a signal longer than the loop overlaps itself.
    Track again(1000, true);
    // Start 1200 becomes frame 200. The 2500 samples go round twice and then cover 500 frames
    // more, so frames 200 to 699 add up to 3 and the others to 2; frame 700 is the first past that
    // third layer.
    again.mixMono(std::vector<float>(2500, 1.0f), 1200, 1.0f, 1.0f);
    EXPECT_EQ(again.left(200), 3.0f);
    EXPECT_EQ(again.left(700), 2.0f);
}

TEST(TrackMixing, PansWithEqualPower) {
    EXPECT_FLOAT_EQ(Track::panLeft(-1), 1.0f);
    EXPECT_NEAR(Track::panRight(-1), 0.0f, 1e-7);
    // In the centre each side gets 0.707, not 0.5. The squares of the two gains then add up to 1
    // at every position, so a sound keeps its power as it moves.
    EXPECT_NEAR(Track::panLeft(0), std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(Track::panRight(0), std::sqrt(0.5), 1e-6);
    for (double pan : {-0.7, 0.2, 0.9})
        EXPECT_NEAR(std::pow(Track::panLeft(pan), 2) + std::pow(Track::panRight(pan), 2), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(Track::panRight(5), 1.0f) << "clamped";
}

TEST(TrackMixing, AToneIsPlacedAtItsStart) {
    Track track(Synth::framesOf(0.5), false);
    track.addTone(steady(Wave::Sine, 440, 0.1).at(0.25).panned(-1));
    // The track's peak covers both channels. It can equal the left one's here because the tone is
    // panned hard left.
    EXPECT_EQ(track.peak(), peak(std::vector<double>(track.leftSamples().begin(), track.leftSamples().end())));
    double before = 0, inside = 0, right = 0;
    for (size_t i = 0; i < framesAt(0.25); ++i) before = std::max(before, double(std::abs(track.left(i))));
    // Starts 10 ms after the tone does and stops 10 ms before its gate closes at 0.35 s, so only
    // the full level is scanned.
    for (size_t i = framesAt(0.26); i < framesAt(0.34); ++i) inside = std::max(inside, double(std::abs(track.left(i))));
    for (size_t i = 0; i < track.frames(); ++i) right = std::max(right, double(std::abs(track.right(i))));
    EXPECT_EQ(before, 0.0);
    EXPECT_GT(inside, 0.9);
    EXPECT_LT(right, 1e-6) << "panned hard left";
}

TEST(TrackOutput, ScalesToTheRequestedPeakAndEndsFaded) {
    Track track(Synth::framesOf(0.2), false);
    // The 0.3 s tone overruns the 0.2 s track and is cut off at full level. Without the fade
    // below, the track would end on a jump.
    track.addTone(steady(Wave::Saw, 300, 0.3).panned(0.3), 7.0); // far above full scale before scaling
    track.fadeOut(0.02);
    EXPECT_EQ(track.left(track.frames() - 1), 0.0f);
    EXPECT_EQ(track.right(track.frames() - 1), 0.0f);
    // Scaling works from the peak the track really has, so the gain of 7 drops out: -6 dB is a
    // factor of 0.501, or a largest sample of about 16422.
    platform::PcmData pcm = track.toPcm(-6.0);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.sampleRate, 44100);
    EXPECT_EQ(pcm.frames(), track.frames());
    EXPECT_NEAR(peakDb(pcm), -6.0, 0.01);
    EXPECT_EQ(pcm.samples[pcm.samples.size() - 1], 0);
}

TEST(TrackOutput, ASilentTrackStaysSilentAndAPositivePeakIsHeldAtFullScale) {
    Track silent(100, false);
    // A silent track has a peak of 0, so there is no ratio that would bring it to -3 dB; the
    // samples must come out as plain zeros.
    for (int16_t s : silent.toPcm(-3).samples) EXPECT_EQ(s, 0);
    Track loud(Synth::framesOf(0.05), false);
    loud.addTone(steady(Wave::Square, 200, 0.05));
    // Taken literally, +6 dB would be about twice full scale and would not fit in 16 bits. The
    // lower bound of 32766 allows one unit of rounding.
    EXPECT_LE(peakSample(loud.toPcm(+6)), 32767);
    EXPECT_GE(peakSample(loud.toPcm(+6)), 32766);
}

// --- reverb ---

TEST(ReverbRoom, OnAOneShotTrackTheTailFollowsTheSound) {
    Track dry(Synth::framesOf(1.0), false);
    // The burst is over by 0.13 s: 0.1 start, 0.02 gate and 0.01 release. Whatever is measured
    // from 0.3 s on is therefore reverb alone.
    dry.addTone(Tone::of(Wave::Noise, 1, 0.02, Tone::Envelope{0.001, 0.0, 1.0, 0.01}).at(0.1));
    Track out = dry;
    Reverb({0.8, 0.3, 0.5}).apply(dry, out);
    auto x = std::vector<double>(out.leftSamples().begin(), out.leftSamples().end());
    EXPECT_LT(peak(slice(x, 0.0, 0.1)), 1e-12) << "nothing before the sound";
    EXPECT_GT(rms(slice(x, 0.3, 0.5)), 1e-3) << "a tail after it";
    EXPECT_LT(rms(slice(x, 0.8, 1.0)), rms(slice(x, 0.3, 0.5))) << "dying away";
}

TEST(ReverbRoom, OnACircularTrackItIsTheSteadyStateOfTheLoopPlayedForEver) {
    // A short loop (shorter than the tail), reverberated in place, must equal the last period
    // of the same loop played many times over through the same room.
    const double loopSeconds = 0.3;
    const int repeats = 30;
    // The hit ends at 0.25 + 0.02 + 0.02 = 0.29 s, just inside the 0.3 s loop. Only its reverb
    // crosses the loop point, so that is all the comparison tests.
    Tone hit = Tone::of(Wave::Noise, 1, 0.02, Tone::Envelope{0.001, 0.02, 0.0, 0.02}).at(0.25);
    Track loop(Synth::framesOf(loopSeconds), true);
    loop.addTone(hit);
    Track looped = loop;
    // One room serves both calls to apply. The comparison would fail if the first call left sound
    // behind in it for the second.
    Reverb room({0.85, 0.3, 0.5});
    room.apply(loop, looped);

    Track longDry(Synth::framesOf(loopSeconds * repeats), false);
    // The loop is 13230 frames long and the 9 s track exactly 30 times that, so the hits fall on
    // the same frame of every period and can be compared sample by sample.
    for (int k = 0; k < repeats; ++k) longDry.addTone(hit.at(hit.start + loopSeconds * k));
    Track longOut = longDry;
    room.apply(longDry, longOut);

    // The compared period starts after 28 earlier ones, or 8.4 s, by which time the tails piled on
    // one another have settled.
    size_t n = loop.frames(), last = longOut.frames() - 2 * n; // the last but one: the very end of a one-shot is its own
    double worst = 0;
    for (size_t i = 0; i < n; ++i) {
        worst = std::max(worst, double(std::abs(looped.left(i) - longOut.left(last + i))));
        worst = std::max(worst, double(std::abs(looped.right(i) - longOut.right(last + i))));
    }
    EXPECT_LT(worst, 1e-4 * looped.peak());
    // Frame 1000 is at about 0.023 s, long before the hit at 0.25 s, so sound there can only have
    // come round from the end.
    EXPECT_GT(std::abs(looped.left(1000)), 1e-4) << "the tail of the hit rings on at the loop's start";
}

TEST(ReverbRoom, IgnoresTracksOfDifferentLengths) {
    Track send(100, false), out(200, false);
    send.mixMono(std::vector<float>(10, 1.0f), 0, 1, 1);
    // The send has 100 frames and the output 200. The call must leave the output as it was instead
    // of reverberating part of it.
    Reverb({0.8, 0.3, 1.0}).apply(send, out);
    EXPECT_EQ(out.peak(), 0.0);
}

// --- sequencer ---

namespace {

// Built to ring well past its notes: a 0.9 s release, reverb, and two echoes three steps apart.
// The 1.0 in place of hertz leaves a pitched note at its own frequency, as the lead in the pitch
// test shows, where A4 sounds at 440 Hz.
Score::Instrument ringingPad() {
    Tone layer = Tone::of(Wave::Triangle, 1.0, 0.1, Tone::Envelope{0.01, 0.1, 0.7, 0.9});
    Score::Instrument pad{{layer}};
    pad.reverbSend = 0.5;
    pad.echoes = 2;
    pad.echoSteps = 3;
    return pad;
}

Score oneBarRepeated(int bars) {
    Score score;
    score.bpm = 120; // 2 s a bar
    score.bars = bars;
    score.reverb = {0.8, 0.3, 0.4};
    Score::Part part{"pad", ringingPad(), {}};
    // A step lasts 2 s / 16 = 0.125 s, so the note begins 1.5 s into its bar and is held right up
    // to the bar line. Its whole release falls into the next bar.
    for (int bar = 0; bar < bars; ++bar) part.notes.push_back({bar * 16 + 12, 4, 64, 1.0}); // rings over the bar line
    score.parts.push_back(part);
    return score;
}

} // namespace

TEST(SequencerLoop, IsExactlyTheScoresBars) {
    Score score = oneBarRepeated(3);
    // Three bars of 2 s make 264600 frames. Tails must not lengthen the loop, or it would drift
    // out of time when repeated.
    EXPECT_EQ(Sequencer::loopFrames(score), size_t(3 * 2 * 44100));
    EXPECT_EQ(Sequencer::render(score).frames(), Sequencer::loopFrames(score));
    EXPECT_TRUE(Sequencer::render(score).circular());
}

TEST(SequencerLoop, ALoopOfOneBarSoundsLikeThatBarRepeatedForEver) {
    // What rings over the end of the bar (release, echoes, reverb) must be heard at its start,
    // exactly as it is at the bar lines inside a longer loop of the same bar.
    Track one = Sequencer::render(oneBarRepeated(1));
    Track three = Sequencer::render(oneBarRepeated(3));
    // An ASSERT, because the loops below index the longer track by multiples of the shorter one's
    // length.
    ASSERT_EQ(three.frames(), 3 * one.frames());
    double worst = 0;
    for (size_t bar = 0; bar < 3; ++bar)
        for (size_t i = 0; i < one.frames(); ++i)
            worst = std::max(worst, double(std::abs(one.left(i) - three.left(bar * one.frames() + i))));
    EXPECT_LT(worst, 1e-4 * one.peak());
    // The bar's only note starts at 1.5 s, so sound at 0.2 s must have wrapped round from the end.
    EXPECT_GT(std::abs(one.left(Synth::framesOf(0.2))), 1e-3) << "the previous note still sounds at the top";
}

TEST(SequencerLoop, PitchedNotesSoundAtTheirPitchAndDrumsAtTheirOwn) {
    Score score;
    score.bpm = 120;
    score.bars = 1;
    // Reverb is off here and in both instruments, so that the silence after the drum can be
    // checked down to 1e-6.
    score.reverb.wet = 0;
    Score::Instrument lead{{Tone::of(Wave::Sine, 1.0, 0.1, Tone::Envelope{0.005, 0.0, 1.0, 0.02})}};
    lead.reverbSend = 0;
    score.parts.push_back({"lead", lead, Notation::melody("A4/8 -/8")});
    Score::Instrument drum{{Tone::of(Wave::Sine, 150, 0.3, Tone::Envelope{0.005, 0.0, 1.0, 0.02})}};
    drum.pitched = false;
    // The drum keeps its own 0.3 s gate although its note lasts one step, 0.125 s. It starts at
    // step 8, or 1.0 s, and is over by 1.32 s, which is why silence is expected from 1.4 s. Its
    // note number 99 would be about 2489 Hz if it were used.
    drum.fixedGate = true;
    drum.reverbSend = 0;
    score.parts.push_back({"drum", drum, {{8, 1, 99, 1.0}}});
    Track track = Sequencer::render(score);
    std::vector<double> x(track.leftSamples().begin(), track.leftSamples().end());
    // The layer's own gate is only 0.1 s. Sound up to 0.8 s shows that the note's eight steps set
    // the length instead.
    EXPECT_NEAR(pitchHz(slice(x, 0.1, 0.8)), 440, 4) << "A4, held for most of its half bar";
    EXPECT_NEAR(pitchHz(slice(x, 1.05, 1.25)), 150, 2) << "the drum ignores the note's pitch";
    EXPECT_LT(peak(slice(x, 1.4, 1.95)), 1e-6) << "and its fixed gate ignores the note's length";
}

// --- notation ---

TEST(NotationText, NamesPitches) {
    EXPECT_EQ(Notation::pitch("C4"), 60);
    EXPECT_EQ(Notation::pitch("A4"), 69);
    // The number is 12 * (octave + 1) plus the semitone above C: F#3 gives 48 + 6 = 54 and Bb5
    // gives 72 + 10 = 82.
    EXPECT_EQ(Notation::pitch("F#3"), 54);
    EXPECT_EQ(Notation::pitch("Bb5"), 82);
    EXPECT_EQ(Notation::pitch("C-1"), 0);
    EXPECT_DOUBLE_EQ(Synth::midiToHz(69), 440.0);
    EXPECT_NEAR(Synth::midiToHz(60), 261.626, 1e-3);
    // The octave is required and must be the last thing in the text: "C#" has none, and "C4.5"
    // goes on after a valid one.
    for (const char* bad : {"", "H4", "C", "C#", "Cx4", "C4.5"}) EXPECT_THROW(Notation::pitch(bad), std::invalid_argument) << bad;
}

TEST(NotationText, ReadsMelodiesWithRestsAndBarLines) {
    // The rest moves the position on but yields no note, so four tokens give three notes. Steps
    // count from the start of the melody and not of the bar, which puts G4 at 16.
    auto notes = Notation::melody("C4/4 -/4 E4/8 | G4/16", 16, 0.5);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].step, 0);
    EXPECT_EQ(notes[0].steps, 4);
    EXPECT_EQ(notes[1].step, 8);
    EXPECT_EQ(notes[1].midi, 64);
    EXPECT_EQ(notes[2].step, 16);
    EXPECT_EQ(notes[2].steps, 16);
    EXPECT_EQ(notes[2].velocity, 0.5);
}

TEST(NotationText, RejectsABarOfTheWrongLengthAndMalformedTokens) {
    EXPECT_THROW(Notation::melody("C4/4 E4/8 | G4/16"), std::invalid_argument); // 12 steps, then a bar line
    EXPECT_THROW(Notation::melody("C4/4 E4/8|G4/4"), std::invalid_argument);    // no space around the bar line
    // A token needs both a pitch and a length of at least one step; each of these four lacks one
    // or the other.
    EXPECT_THROW(Notation::melody("C4"), std::invalid_argument);
    EXPECT_THROW(Notation::melody("C4/0"), std::invalid_argument);
    EXPECT_THROW(Notation::melody("C4/x"), std::invalid_argument);
    EXPECT_THROW(Notation::melody("/4"), std::invalid_argument);
}

TEST(NotationText, ReadsDrumPatterns) {
    // The second argument is the step of the first character. Spaces and the bar line take up no
    // step, so the last x is at 32 + 4 + 1 = 37.
    auto hits = Notation::hits("x..o | .x..", 32);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].step, 32);
    EXPECT_EQ(hits[0].velocity, 1.0);
    EXPECT_EQ(hits[1].step, 35);
    EXPECT_LT(hits[1].velocity, 1.0);
    EXPECT_EQ(hits[2].step, 37);
    // A dot is the only rest here; the dash that means a rest in melodies is refused.
    EXPECT_THROW(Notation::hits("x.-."), std::invalid_argument);
}

struct ChordCase {
    const char* symbol;
    // Semitones above C, reduced to 0 to 11, with the root first and not sorted: Bm is 11, then 14
    // and 18, which become 2 and 6. The order matters because the vectors are compared element by
    // element.
    std::vector<int> classes;
};

TEST(NotationText, ReadsChordSymbols) {
    const ChordCase cases[] = {
        {"C", {0, 4, 7}},          {"Bm", {11, 2, 6}},      {"A7", {9, 1, 4, 7}},     {"Gmaj7", {7, 11, 2, 6}},
        {"F#m7", {6, 9, 1, 4}},    {"Asus4", {9, 2, 4}},    {"Bb", {10, 2, 5}},       {"E5", {4, 11}},
        {"Bdim", {11, 2, 5}},      {"Dadd9", {2, 6, 9, 4}}, {"Csus2", {0, 2, 7}},
    };
    for (const ChordCase& c : cases) EXPECT_EQ(Notation::chord(c.symbol), c.classes) << c.symbol;
    for (const char* bad : {"", "Hm", "Cm9", "C#x"}) EXPECT_THROW(Notation::chord(bad), std::invalid_argument) << bad;
}

TEST(ArrangerParts, VoicesChordsUpwardFromTheLowestNote) {
    // Each note of the chord goes to its lowest position at or above 60, then they are sorted. G
    // has the classes 7, 11 and 2, which become 67, 71 and 62, so the fifth ends up at the bottom.
    EXPECT_EQ(Arranger::voice(Notation::chord("G"), 60), (std::vector<int>{62, 67, 71}));
    EXPECT_EQ(Arranger::voice(Notation::chord("C"), 60), (std::vector<int>{60, 64, 67}));
    auto chords = Arranger::progression("C | Am");
    ASSERT_EQ(chords.size(), 2u);
    // The pattern gives semitones above the root and lengths, and is played once per chord. With
    // 36 as the lowest root, C gives 36, 43 and 48, while A starts at 45.
    auto bass = Arranger::bass(chords, "0/8 7/4 12/4", 16, 36, 1.0);
    ASSERT_EQ(bass.size(), 6u);
    EXPECT_EQ(bass[0].midi, 36); // C2
    EXPECT_EQ(bass[1].midi, 43); // its fifth
    EXPECT_EQ(bass[3].midi, 45); // A2, the next bar's root
    EXPECT_EQ(bass[3].step, 16);
    // Here the numbers are positions in the voiced chord instead of semitones: 0, 2 and 3 on C
    // give 60, 67 and 72. The rest yields no note, so two bars make six.
    auto arp = Arranger::arpeggio(chords, "0/4 2/4 3/4 -/4", 16, 60, 1.0);
    ASSERT_EQ(arp.size(), 6u);
    EXPECT_EQ(arp[2].midi, 72) << "index 3 of a triad is its root an octave up";
    EXPECT_THROW(Arranger::bass(chords, "0/8 | 7/4", 16, 36, 1.0), std::invalid_argument);
    EXPECT_THROW(Arranger::arpeggio(chords, "-1/16", 16, 60, 1.0), std::invalid_argument);
}

TEST(ArrangerParts, RepeatsADrumBarWithFillsAndPicksBars) {
    // Three bars of four steps, where the fill replaces bar 1 (counted from 0) instead of adding
    // to it: the hits fall on 0, then 4 and 5, then 8.
    auto notes = Arranger::repeat("x...", 3, 4, {{1, "xx.."}});
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[1].step, 4);
    EXPECT_EQ(notes[2].step, 5);
    EXPECT_EQ(notes[3].step, 8);
    // Bar 2 is the end and is left out, otherwise the hit on 8 would be a third result. The notes
    // keep their steps in the whole piece, so the first is still at 4.
    auto middle = Arranger::inBars(notes, 4, 1, 2);
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0].step, 4);
}
