#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sound/SdlMixerBackend.hpp"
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

TEST_F(SdlMixerBackendTest, NothingLeftToPlayEndsAtOnce) {
    const auto voice = backend->start(pcm, 120000, 3, 1, 0); // starts past the end
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(backend->collectFinished(0), std::vector<SoundBackend::Voice>{voice});
}

TEST_F(SdlMixerBackendTest, OnlyOneDeviceAtATime) {
    std::string why;
    EXPECT_EQ(SdlMixerBackend::open(&why), nullptr);
    EXPECT_FALSE(why.empty());
}
