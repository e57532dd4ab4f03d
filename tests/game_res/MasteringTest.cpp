#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SoundAnalysis.hpp"
#include "res/sound/Limiter.hpp"
#include "res/sound/Loudness.hpp"
#include "res/sound/Mastering.hpp"
#include "res/sound/Synth.hpp"
#include "res/sound/Track.hpp"

using velmora::res::Limiter;
using velmora::res::Loudness;
using velmora::res::Mastering;
using velmora::res::Synth;
using velmora::res::Track;

namespace {

// A steady level with a louder stretch: as a constant signal, so that out / in is the gain.
Track plateau(double seconds, bool circular, float level, double loudFrom, double loudTo, float loud) {
    Track t(Synth::framesOf(seconds), circular);
    for (size_t i = 0; i < t.frames(); ++i) {
        const double at = double(i) / Synth::SAMPLE_RATE;
        const float v = at >= loudFrom && at < loudTo ? loud : level;
        t.leftSamples()[i] = v;
        t.rightSamples()[i] = -v;
    }
    return t;
}

std::vector<double> gainsOf(const Track& before, const Track& after) {
    std::vector<double> g(before.frames());
    for (size_t i = 0; i < g.size(); ++i) g[i] = double(after.left(i)) / double(before.left(i));
    return g;
}

double largestStep(const std::vector<double>& g) {
    double worst = 0;
    for (size_t i = 1; i < g.size(); ++i) worst = std::max(worst, std::abs(g[i] - g[i - 1]));
    return worst;
}

constexpr double CEILING = 0.5;
constexpr float SLACK = 1e-6f; // float rounding of the gain

} // namespace

TEST(Limiting, HoldsEveryPeakUnderTheCeilingAndLeavesTheRestAlone) {
    const Track before = plateau(1.0, false, 0.2f, 0.5, 0.52, 1.0f);
    Track after = before;
    Limiter().apply(after, CEILING);
    EXPECT_LE(after.peak(), CEILING + SLACK);
    EXPECT_GE(after.peak(), CEILING - 0.01) << "brought down to the ceiling, not below it";
    const auto g = gainsOf(before, after);
    // Untouched until just before the loud stretch (the look-ahead is 2 ms)...
    for (size_t i = 0; i < Synth::framesOf(0.497); ++i) ASSERT_EQ(g[i], 1.0) << "frame " << i;
    // ...which it meets already at the reduced gain...
    EXPECT_NEAR(g[Synth::framesOf(0.5)], CEILING, 1e-6);
    // ...and recovers from afterwards, within a few release times.
    EXPECT_GT(g[Synth::framesOf(0.9)], 0.99);
    EXPECT_LT(g[Synth::framesOf(0.53)], 0.99) << "recovers gradually, not at once";
}

TEST(Limiting, NeverStepsTheGain) {
    // The worst case: from nothing to far over the ceiling in one frame, and straight back.
    const Track before = plateau(0.5, false, 0.1f, 0.2, 0.2005, 2.0f);
    Track after = before;
    Limiter().apply(after, CEILING);
    const double attackFrames = double(Synth::framesOf(0.002));
    EXPECT_LE(largestStep(gainsOf(before, after)), 1.0 / attackFrames + 1e-6);
    EXPECT_LE(after.peak(), CEILING + SLACK);
}

TEST(Limiting, BelowTheCeilingChangesNothing) {
    const Track before = plateau(0.3, true, 0.2f, 0.1, 0.12, 0.49f);
    Track after = before;
    Limiter().apply(after, CEILING);
    EXPECT_EQ(after.leftSamples(), before.leftSamples());
    EXPECT_EQ(after.rightSamples(), before.rightSamples());
}

// A loop whose loud stretch opens it: played round, the end runs straight into it.
TEST(Limiting, OnALoopTheEndAlreadyGivesWayToTheStartAndTheStartRecoversIntoTheEnd) {
    const Track before = plateau(0.5, true, 0.3f, 0.0, 0.01, 1.0f);
    Track after = before;
    Limiter().apply(after, CEILING);
    EXPECT_LE(after.peak(), CEILING + SLACK);
    const auto g = gainsOf(before, after);
    EXPECT_LT(g.back(), 0.9) << "the look-ahead sees the start across the seam";
    EXPECT_NEAR(g.front(), CEILING, 1e-6);
    // Round the seam the gain moves as smoothly as anywhere else.
    EXPECT_LE(std::abs(g.front() - g.back()), 1.0 / double(Synth::framesOf(0.002)) + 1e-6);
    // And a loud end reaches over the seam into the start with its release.
    const Track endsLoud = plateau(0.5, true, 0.3f, 0.49, 0.5, 1.0f);
    Track limited = endsLoud;
    Limiter().apply(limited, CEILING);
    EXPECT_LT(gainsOf(endsLoud, limited)[Synth::framesOf(0.005)], 0.99);
}

// --- mastering: loudness on target, peaks under the ceiling ---

struct MasteringCase {
    const char* what;
    bool circular;
    float level, loud;      // the plateau and a short stretch of it, as above
    Mastering::Target target;
};

class MasteringToTarget : public ::testing::TestWithParam<MasteringCase> {};

TEST_P(MasteringToTarget, ReachesTheLoudnessWithNoPeakOverTheCeiling) {
    const MasteringCase& c = GetParam();
    Track track = plateau(1.0, c.circular, c.level, 0.3, 0.31, c.loud);
    Mastering::apply(track, c.target);
    EXPECT_NEAR(Mastering::loudnessDb(track, c.target.windowSeconds), c.target.loudnessDb, 0.06);
    EXPECT_LE(Loudness::toDb(track.peak()), c.target.ceilingDb + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MasteringToTarget,
    ::testing::Values(
        // Quiet with one spike far above the rest: raised a lot, the spike limited.
        MasteringCase{"quiet loop, big spike", true, 0.01f, 0.9f, {-20.0, -10.0, 0.0}},
        // Too loud: brought down; the spike then fits under the ceiling unlimited.
        MasteringCase{"loud loop", true, 0.6f, 0.9f, {-20.0, -10.0, 0.0}},
        // A one-shot judged by its loudest 50 ms, which is the spike itself.
        MasteringCase{"effect by its loudest moment", false, 0.01f, 0.3f, {-12.0, -3.5, 0.05}}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST(Mastering, WhereNothingNeedsLimitingTheShapeIsOnlyScaled) {
    const Track before = plateau(0.5, true, 0.05f, 0.1, 0.2, 0.1f);
    Track after = before;
    Mastering::apply(after, {-20.0, -10.0, 0.0});
    const auto g = gainsOf(before, after);
    const auto [lo, hi] = std::minmax_element(g.begin(), g.end());
    EXPECT_NEAR(*lo, *hi, 1e-6);
    EXPECT_NEAR(Loudness::toDb(Loudness::rms(after)), -20.0, 0.01);
}

TEST(Mastering, SilenceStaysSilent) {
    Track silent(1000, true);
    Mastering::apply(silent, {-20.0, -10.0, 0.0});
    EXPECT_EQ(silent.peak(), 0.0);
}

// Mastering measures each trial gain curve without applying it: the loudness of the powers
// under a curve must be that of the track scaled by it, in both ways of judging loudness.
TEST(LoudnessUnderAGainCurve, IsTheLoudnessOfTheTrackScaledByIt) {
    const Track before = plateau(1.0, false, 0.2f, 0.3, 0.4, 0.9f);
    std::vector<float> gains(before.frames());
    for (size_t i = 0; i < gains.size(); ++i) gains[i] = i % 3 == 0 ? 0.0f : 0.25f + 0.5f * float(i) / float(gains.size());
    Track scaled = before;
    for (size_t i = 0; i < gains.size(); ++i) {
        scaled.leftSamples()[i] *= gains[i];
        scaled.rightSamples()[i] *= gains[i];
    }
    const auto powers = Loudness::framePowers(before);
    EXPECT_NEAR(Loudness::rms(powers, gains), Loudness::rms(scaled), 1e-6);
    EXPECT_NEAR(Loudness::loudestRms(powers, gains, 0.05), Loudness::loudestRms(scaled, 0.05), 1e-6);
    EXPECT_NE(Loudness::rms(powers, gains), Loudness::rms(powers)) << "the curve counts";
    const std::vector<float> unity(before.frames(), 1.0f);
    EXPECT_EQ(Loudness::rms(powers, unity), Loudness::rms(powers));
    EXPECT_EQ(Loudness::loudestRms(powers, unity, 0.05), Loudness::loudestRms(powers, 0.05));
}
