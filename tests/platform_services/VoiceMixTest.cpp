#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sound/VoiceMix.hpp"

using namespace platform;

namespace {

constexpr int RATE = 44100;

// Stereo samples of one value, or of a full-scale square wave.
std::shared_ptr<std::vector<int16_t>> flat(size_t frames, int16_t value) {
    return std::make_shared<std::vector<int16_t>>(frames * 2, value);
}
std::shared_ptr<std::vector<int16_t>> square(size_t frames, int period) {
    auto s = std::make_shared<std::vector<int16_t>>(frames * 2);
    for (size_t f = 0; f < frames; ++f)
        (*s)[2 * f] = (*s)[2 * f + 1] = (f / static_cast<size_t>(period)) % 2 ? INT16_MIN + 1 : INT16_MAX;
    return s;
}
VoiceMix::Samples of(const std::shared_ptr<std::vector<int16_t>>& s) {
    return {s, s->data(), s->size() / 2};
}
int peakOf(const std::vector<int16_t>& out) {
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

const int CEILING = static_cast<int>(std::lround(VoiceMix::CEILING * 32768));

} // namespace

// However many loud sounds meet, no output sample reaches full scale: the limiter holds the
// whole mix under its ceiling, whatever each voice's own volume.
TEST(VoiceMix, NoPileUpOfSoundsReachesFullScale) {
    struct Case { const char* what; int voices; double gain; int period; };
    const Case cases[] = {
        {"one full-scale square", 1, 1.0, 50},
        {"two full-scale squares", 2, 1.0, 50},
        {"every voice at full scale", SoundBackend::MAX_VOICES, 1.0, 37},
        {"every voice at half volume", SoundBackend::MAX_VOICES, 0.5, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceMix mix(2, RATE);
        const auto loud = square(RATE / 2, c.period);
        for (int v = 1; v <= c.voices; ++v) ASSERT_TRUE(mix.add(static_cast<SoundBackend::Voice>(v), of(loud), 1, c.gain, 0));
        std::vector<int16_t> out(RATE / 2 * 2);
        mix.mix(out.data(), RATE / 2);
        EXPECT_LE(peakOf(out), CEILING);
        EXPECT_LT(peakOf(out), 32767);
        EXPECT_GT(peakOf(out), CEILING / 4) << "the limiter holds the mix, it doesn't silence it";
    }
}

// Below the ceiling the mix is plain headroom times the sum, and the limiter lets go of a
// peak within a short while: a quiet sound after a loud pile-up comes back to its own level.
TEST(VoiceMix, QuietSoundsPassAtTheHeadroomAndComeBackAfterAPeak) {
    VoiceMix mix(2, RATE);
    const auto quiet = flat(RATE, 4000);
    ASSERT_TRUE(mix.add(1, of(quiet), 1, 1.0, 0));
    ASSERT_TRUE(mix.add(2, of(quiet), 1, 0.5, 0));
    std::vector<int16_t> out(200 * 2);
    mix.mix(out.data(), 200);
    EXPECT_EQ(out[0], static_cast<int16_t>(std::lround(VoiceMix::HEADROOM * (4000 + 2000))));
    EXPECT_DOUBLE_EQ(mix.limiterGain(), 1.0);

    const auto loud = square(RATE / 10, 40);
    for (int v = 3; v < 3 + 10; ++v) ASSERT_TRUE(mix.add(static_cast<SoundBackend::Voice>(v), of(loud), 1, 1, 0));
    std::vector<int16_t> burst(RATE / 10 * 2);
    mix.mix(burst.data(), RATE / 10);
    EXPECT_LT(mix.limiterGain(), 0.5) << "the pile-up was limited";
    std::vector<int16_t> after(RATE / 2 * 2);
    mix.mix(after.data(), RATE / 2);
    EXPECT_NEAR(after[after.size() - 2], VoiceMix::HEADROOM * 6000, 30) << "half a second later, as before the peak";
}

// A voice's volume and its panning: the louder side keeps the volume, the other side fades.
TEST(VoiceMix, GainAndPanShapeEachSide) {
    struct Case { double gain, pan; int left, right; };
    const int full = static_cast<int>(std::lround(VoiceMix::HEADROOM * 10000));
    const Case cases[] = {
        {1, 0, full, full}, {0.5, 0, full / 2, full / 2}, {1, 1, 0, full}, {1, -0.5, full, full / 2},
        {0, 0, 0, 0}, {2, 0, full, full} /* clamped to 1 */,
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gain << " " << c.pan);
        VoiceMix mix(2, RATE);
        ASSERT_TRUE(mix.add(1, of(flat(100, 10000)), 1, c.gain, c.pan));
        std::vector<int16_t> out(2);
        mix.mix(out.data(), 1);
        EXPECT_NEAR(out[0], c.left, 1);
        EXPECT_NEAR(out[1], c.right, 1);
    }
    VoiceMix mix(2, RATE);
    ASSERT_TRUE(mix.add(7, of(flat(100, 10000)), 1, 1, 0));
    mix.setGain(7, 0.25, 0);
    std::vector<int16_t> out(2);
    mix.mix(out.data(), 1);
    EXPECT_NEAR(out[0], full / 4, 1) << "a new volume applies from the next sample";
}

// A voice plays its loops back to back and ends once; ended voices hold their slot (and their
// samples) until the main thread collects them, and a stopped voice never reports an end.
TEST(VoiceMix, LoopsEndOnceAndSlotsFreeOnlyWhenCollected) {
    VoiceMix mix(2, RATE, 3);
    const auto tenFrames = flat(10, 1000);
    ASSERT_TRUE(mix.add(1, of(tenFrames), 3, 1, 0));       // 30 frames
    ASSERT_TRUE(mix.add(2, of(tenFrames), 1, 1, 0));       // 10 frames
    ASSERT_TRUE(mix.add(3, of(tenFrames), INT32_MAX, 1, 0)); // for ever
    EXPECT_FALSE(mix.add(4, of(tenFrames), 1, 1, 0)) << "every slot taken";
    std::vector<int16_t> out(100 * 2);
    mix.mix(out.data(), 29);
    EXPECT_EQ(out[2 * 28], static_cast<int16_t>(std::lround(VoiceMix::HEADROOM * 2000))) << "frame 29: voices 1 and 3";
    EXPECT_EQ(mix.collectEnded(), std::vector<SoundBackend::Voice>{2});
    ASSERT_TRUE(mix.add(4, of(tenFrames), 1, 1, 0)) << "a collected voice's slot is free";
    mix.mix(out.data(), 1); // voice 1's last frame
    EXPECT_FALSE(mix.add(5, of(tenFrames), 1, 1, 0)) << "an ended voice holds its slot until collected";
    EXPECT_EQ(mix.collectEnded(), std::vector<SoundBackend::Voice>{1});
    mix.mix(out.data(), 100);
    EXPECT_TRUE(mix.remove(3));
    EXPECT_EQ(mix.collectEnded(), std::vector<SoundBackend::Voice>{4}) << "the endless voice never ends by itself";
    EXPECT_EQ(mix.voices(), 0);
    EXPECT_FALSE(mix.remove(3));

    ASSERT_TRUE(mix.add(5, of(tenFrames), 1, 1, 0));
    mix.mix(out.data(), 10);
    EXPECT_TRUE(mix.remove(5)) << "stopped after it ended, before it was collected";
    EXPECT_TRUE(mix.collectEnded().empty()) << "a stopped voice reports no end";
}

TEST(VoiceMix, SilenceWhenNothingPlaysAndNothingToPlayEndsAtOnce) {
    VoiceMix mix(2, RATE);
    std::vector<int16_t> out(64 * 2, 123);
    mix.mix(out.data(), 64);
    EXPECT_EQ(peakOf(out), 0);
    ASSERT_TRUE(mix.add(9, VoiceMix::Samples{}, 5, 1, 0));
    EXPECT_EQ(mix.collectEnded(), std::vector<SoundBackend::Voice>{9});
}
