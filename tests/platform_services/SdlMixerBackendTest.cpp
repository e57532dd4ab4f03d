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

TEST_F(SdlMixerBackendTest, TheMixersEndReportsReachTheMainThreadInOrder) {
    const auto a = backend->start(pcm, 0, 1, 1, 0);
    const auto b = backend->start(pcm, 0, 2, 1, 0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // The mixer reports a channel's end through the same callback whether the sound ran out
    // or was halted behind our back; halting by hand stands in for running out.
    Mix_HaltChannel(-1);
    EXPECT_EQ(backend->collectFinished(0), (std::vector<SoundBackend::Voice>{a, b}));
    EXPECT_TRUE(backend->collectFinished(0).empty()) << "each end is reported once";
    EXPECT_EQ(backend->activeVoices(), 0);
    backend->stop(a); // stopping an ended voice is harmless
    EXPECT_NE(backend->start(pcm, 0, 1, 1, 0), 0u);
}

TEST_F(SdlMixerBackendTest, NothingLeftToPlayEndsAtOnce) {
    const auto voice = backend->start(pcm, 120000, 3, 1, 0); // starts past the end
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(backend->collectFinished(0), std::vector<SoundBackend::Voice>{voice});
}

// The chunk the mixer plays on whichever channel holds one, or null.
const Mix_Chunk* playingChunk() {
    for (int ch = 0; ch < SoundBackend::MAX_VOICES; ++ch)
        if (Mix_Playing(ch)) return Mix_GetChunk(ch);
    return nullptr;
}

// Samples in the device's own format (a music piece is megabytes of them) are played where
// they are, not from a copy; the playing voice keeps them alive, and nothing else does.
TEST_F(SdlMixerBackendTest, DeviceFormatSamplesPlayWithoutACopy) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    if (format != AUDIO_S16SYS) GTEST_SKIP() << "the device does not take 16-bit samples";
    auto own = std::make_shared<PcmData>();
    own->sampleRate = frequency;
    own->channels = channels;
    own->samples.assign(static_cast<size_t>(frequency * channels), 1000);
    std::shared_ptr<const PcmData> device = own;
    std::weak_ptr<const PcmData> watch = device;
    const auto* samples = reinterpret_cast<const Uint8*>(device->samples.data());

    const auto voice = backend->start(device, 0, INT32_MAX, 1, 0.5);
    ASSERT_NE(voice, 0u);
    const Mix_Chunk* chunk = playingChunk();
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->abuf, samples) << "played from the sound's own samples";
    EXPECT_EQ(chunk->alen, device->samples.size() * sizeof(int16_t));
    EXPECT_EQ(device->samples.front(), 1000) << "panning leaves the samples as they were";

    backend->stop(voice);
    const auto later = backend->start(device, 500, 1, 1, 0);
    ASSERT_NE(later, 0u);
    chunk = playingChunk();
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->abuf, samples + static_cast<size_t>(frequency / 2 * channels) * sizeof(int16_t))
        << "a later start plays from further into the same samples";

    own.reset();
    device.reset();
    EXPECT_FALSE(watch.expired()) << "the playing voice still reads them";
    backend->stop(later);
    EXPECT_TRUE(watch.expired()) << "once no voice plays them, the backend keeps nothing";
}

// Samples in another format are converted once and the conversion is shared by their voices.
TEST_F(SdlMixerBackendTest, OtherFormatsAreConvertedOnceForAllTheirVoices) {
    ASSERT_NE(backend->start(pcm, 0, 1, 1, 0), 0u);
    ASSERT_NE(backend->start(pcm, 0, 1, 1, 0), 0u);
    std::vector<const Uint8*> buffers;
    for (int ch = 0; ch < SoundBackend::MAX_VOICES; ++ch)
        if (Mix_Playing(ch)) buffers.push_back(Mix_GetChunk(ch)->abuf);
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers[0], buffers[1]);
    EXPECT_NE(buffers[0], reinterpret_cast<const Uint8*>(pcm->samples.data())) << "mono 22050 Hz is converted";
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
