#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <SDL_mixer.h>

#include "platform/sound/SdlMixerBackend.hpp"
#include "platform/sound/SoundChannel.hpp"
#include "platform/sound/SoundSystem.hpp"
#include "platform/sound/ToneSynth.hpp"

using namespace platform;

// The device backend on SDL's dummy audio driver: nothing is heard and no real device is
// needed. These check the channel bookkeeping that doesn't depend on time passing.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        backend = SdlMixerBackend::open(&why);
        if (!backend) GTEST_SKIP() << "no dummy audio driver: " << why;
        Tone t;
        t.durationMs = 60000; // long enough never to end during the test
        pcm = ToneSynth::render({t}, -1, 22050); // mono 22050: converted for the device
    }
    std::unique_ptr<SdlMixerBackend> backend;
    std::shared_ptr<const PcmData> pcm;
};

TEST_F(SdlMixerBackendTest, StopReportsNoCompletionAndFreesTheChannel) {
    std::vector<SoundBackend::Voice> voices;
    for (int i = 0; i < SoundBackend::MAX_VOICES; ++i) {
        voices.push_back(backend->start(pcm, 0, 1, 0.5, 0));
        ASSERT_NE(voices.back(), 0u) << i;
    }
    EXPECT_EQ(backend->start(pcm, 0, 1, 1, 0), 0u) << "all channels busy";
    for (auto v : voices) backend->stop(v);
    EXPECT_TRUE(backend->collectFinished(0).empty()) << "a halt is not a completion";
    EXPECT_EQ(backend->activeVoices(), 0);
    EXPECT_NE(backend->start(pcm, 0, 1, 1, 0), 0u);
}

// The voices are mixed by the backend itself; mixing by hand stands in for the device asking.
TEST_F(SdlMixerBackendTest, EndsReachTheMainThreadInTheOrderTheSoundsRanOut) {
    Tone shortTone, longTone;
    shortTone.durationMs = 10;
    longTone.durationMs = 20;
    const auto brief = ToneSynth::render({shortTone});
    const auto longer = ToneSynth::render({longTone});
    const auto b = backend->start(longer, 0, 1, 1, 0);
    const auto a = backend->start(brief, 0, 2, 1, 0); // played twice: 20 ms, ending after b
    const auto c = backend->start(brief, 0, 1, 1, 0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(c, 0u);
    std::vector<int16_t> out(44100 / 10 * 2); // 100 ms of stereo, far past every end
    backend->mixForTest(out.data(), 441);     // 10 ms: c has ended, a plays its second time
    std::vector<SoundBackend::Voice> ended = backend->collectFinished(0);
    backend->mixForTest(out.data(), 4410);
    for (auto v : backend->collectFinished(0)) ended.push_back(v);
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[0], c);
    EXPECT_EQ(backend->collectFinished(0), std::vector<SoundBackend::Voice>{}) << "each end is reported once";
    EXPECT_EQ(backend->activeVoices(), 0);
    backend->stop(a); // stopping an ended voice is harmless
    EXPECT_NE(backend->start(pcm, 0, 1, 1, 0), 0u);
}

TEST_F(SdlMixerBackendTest, NothingLeftToPlayEndsAtOnce) {
    const auto voice = backend->start(pcm, 120000, 3, 1, 0); // starts past the end
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(backend->collectFinished(0), std::vector<SoundBackend::Voice>{voice});
}

// Samples in the device's own format (a music piece is megabytes of them) are played where
// they are, not from a copy; the playing voice keeps them alive, and nothing else does.
TEST_F(SdlMixerBackendTest, DeviceFormatSamplesPlayWithoutACopy) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS) << "the backend opens only 16-bit devices";
    auto own = std::make_shared<PcmData>();
    own->sampleRate = frequency;
    own->channels = channels;
    own->samples.assign(static_cast<size_t>(frequency * channels), 1000);
    std::shared_ptr<const PcmData> device = own;
    std::weak_ptr<const PcmData> watch = device;
    const int16_t* samples = device->samples.data();

    const auto voice = backend->start(device, 0, INT32_MAX, 1, 0.5);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(backend->samplesOf(voice), samples) << "played from the sound's own samples";
    EXPECT_EQ(device->samples.front(), 1000) << "panning leaves the samples as they were";

    backend->stop(voice);
    const auto later = backend->start(device, 500, 1, 1, 0);
    ASSERT_NE(later, 0u);
    EXPECT_EQ(backend->samplesOf(later), samples + static_cast<size_t>(frequency / 2 * channels))
        << "a later start plays from further into the same samples";

    own.reset();
    device.reset();
    EXPECT_FALSE(watch.expired()) << "the playing voice still reads them";
    backend->stop(later);
    EXPECT_TRUE(watch.expired()) << "once no voice plays them, the backend keeps nothing";
}

// Samples in another format are converted once and the conversion is shared by their voices.
TEST_F(SdlMixerBackendTest, OtherFormatsAreConvertedOnceForAllTheirVoices) {
    const auto first = backend->start(pcm, 0, 1, 1, 0);
    const auto second = backend->start(pcm, 0, 1, 1, 0);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(backend->samplesOf(first), backend->samplesOf(second));
    EXPECT_NE(backend->samplesOf(first), pcm->samples.data()) << "mono 22050 Hz is converted";
}

TEST_F(SdlMixerBackendTest, OnlyOneDeviceAtATime) {
    std::string why;
    EXPECT_EQ(SdlMixerBackend::open(&why), nullptr);
    EXPECT_FALSE(why.empty());
}

TEST(SoundSystemDeviceTest, OpensTheDeviceAndFallsBackToSilence) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundSystem& sound = SoundSystem::ins();
    if (!sound.openDevice()) GTEST_SKIP() << "no dummy audio driver";
    EXPECT_STREQ(sound.backend().name(), "sdl_mixer");
    Tone t;
    auto channel = std::make_shared<Sound>(ToneSynth::render({t}))->play(0, INT32_MAX, 0.5);
    ASSERT_TRUE(channel);
    channel->setVolume(0.2, -0.5);
    sound.closeDevice();
    EXPECT_FALSE(channel->isPlaying()) << "closing the device stops its channels";
    EXPECT_STREQ(sound.backend().name(), "silent");

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(sound.openDevice());
    EXPECT_STREQ(sound.backend().name(), "silent") << "play on, silent";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
