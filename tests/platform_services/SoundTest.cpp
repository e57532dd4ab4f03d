/*
 * Tests sound playback on a virtual clock with a silent backend, and the tone synthesiser that
 * makes samples. Playing a Sound yields a SoundChannel; the clock is then moved by hand, and
 * SoundSystem::update() delivers the completion events that have come due. No test waits for real
 * time, so ends can be checked to the millisecond. The clock, backend and master volume are
 * global, and the fixture sets them afresh before each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include <climits>
#include <future>
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/sound/SilentSoundBackend.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundChannel.hpp"
#include "platform/sound/SoundMixer.hpp"
#include "platform/sound/SoundSystem.hpp"
#include "platform/sound/ToneSynth.hpp"
#include "platform/time/Clock.hpp"

using namespace platform;

namespace {

// Counts completions; may stop another channel or drop its own channel when told to.
class CompletionCounter : public Object {
public:
    int count = 0;
    std::shared_ptr<SoundChannel> stopOnComplete;
    void onComplete(Event& e) {
        ++count;
        EXPECT_EQ(e.type(), Event::SOUND_COMPLETE);
        // Runs inside the dispatch of a completion, so it changes the set of playing channels
        // while the system is still delivering.
        if (stopOnComplete) stopOnComplete->stop();
    }
    // Registering does not keep the counter alive. The test must hold its shared_ptr for as long
    // as it wants events counted.
    void listenTo(SoundChannel& c) { c.addEventListener(Event::SOUND_COMPLETE, listener(this, &CompletionCounter::onComplete)); }
};

// With two channels at 1000 frames a second, 200 ms takes 400 samples. A fractional length is cut
// to whole milliseconds.
std::shared_ptr<Sound> soundOfMs(double ms) {
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = 1000; // one frame a millisecond keeps lengths exact
    pcm->channels = 2;
    pcm->samples.assign(static_cast<size_t>(ms) * 2, 0);
    return std::make_shared<Sound>(pcm);
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<VirtualClock>();
        clock->set(1000);
        Clock::setGlobal(clock);
        auto b = std::make_unique<SilentSoundBackend>();
        // The plain pointer is taken before ownership moves to the sound system. It is valid only
        // while this backend stays installed, so don't use it after a test has set another one.
        silent = b.get();
        SoundSystem::ins().setBackend(std::move(b));
        // The master volume outlives a test, so a value set by an earlier one would otherwise
        // scale the gains here.
        SoundMixer::setMasterVolume(1);
        counter = std::make_shared<CompletionCounter>();
    }
    void TearDown() override { SoundSystem::ins().stopAll(); }

    // Advances the clock in 30 ms frames, pumping the sound system each frame.
    void runFrames(int frames, double frameMs = 30) {
        for (int i = 0; i < frames; ++i) {
            clock->advance(frameMs);
            SoundSystem::ins().update();
        }
    }
    // Takes an absolute clock time, unlike runFrames(), and gets there in one jump with a single
    // update, so everything due in between is delivered together.
    void runTo(double ms) {
        clock->set(ms);
        SoundSystem::ins().update();
    }

    std::shared_ptr<VirtualClock> clock;
    SilentSoundBackend* silent = nullptr;
    std::shared_ptr<CompletionCounter> counter;
};

} // namespace

TEST_F(SoundTest, SilentCompletionComesOnceAtLengthTimesLoops) {
    struct Case {
        double lengthMs;
        int loops;
        double startMs;
        double endsAt; // after the start
    };
    // The start offset is skipped in each pass, not just the first: 250 ms twice from 50 gives
    // (250 - 50) x 2 = 400, where 250 x 2 - 50 would give 450.
    const std::vector<Case> cases = {
        {200, 1, 0, 200}, {200, 3, 0, 600}, {250, 2, 50, 400}, {100, 0, 0, 100}, // loops < 1 play once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lengthMs << " ms x" << c.loops << " from " << c.startMs);
        auto fresh = std::make_shared<CompletionCounter>();
        // The clock runs on from case to case, so the expected ends are counted from the time at
        // which this case starts.
        const double t0 = clock->nowMs();
        auto channel = soundOfMs(c.lengthMs)->play(c.startMs, c.loops);
        ASSERT_TRUE(channel);
        fresh->listenTo(*channel);
        // Stopping one millisecond short and then landing on the exact end pins down the moment of
        // completion.
        runTo(t0 + c.endsAt - 1);
        EXPECT_EQ(fresh->count, 0);
        EXPECT_TRUE(channel->isPlaying());
        runTo(t0 + c.endsAt);
        EXPECT_EQ(fresh->count, 1);
        EXPECT_FALSE(channel->isPlaying());
        runFrames(20);
        EXPECT_EQ(fresh->count, 1) << "the notice comes once";
    }
}

TEST_F(SoundTest, CompletionIsNeverDispatchedInsidePlayOrWithoutUpdate) {
    // Even an empty sound gives a channel. Its end waits for the next update, which leaves the
    // caller time to add a listener after play() returns.
    auto channel = soundOfMs(0)->play(); // nothing to play at all
    ASSERT_TRUE(channel);
    counter->listenTo(*channel);
    clock->advance(1000);
    EXPECT_EQ(counter->count, 0) << "only update() delivers";
    SoundSystem::ins().update();
    EXPECT_EQ(counter->count, 1);
}

TEST_F(SoundTest, ForEverLoopsNeverComplete) {
    auto channel = soundOfMs(100)->play(0, INT32_MAX);
    counter->listenTo(*channel);
    // The jump covers ten million passes of the 100 ms sound, and a loop count of INT32_MAX must
    // not end in it.
    runTo(clock->nowMs() + 1e9);
    EXPECT_EQ(counter->count, 0);
    EXPECT_TRUE(channel->isPlaying());
}

TEST_F(SoundTest, StopBeforeCompletionSendsNoNotice) {
    auto channel = soundOfMs(100)->play();
    counter->listenTo(*channel);
    // Two frames are 60 ms, so the sound is stopped with 40 ms left, and the ten frames after that
    // go well past its natural end.
    runFrames(2);
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    runFrames(10);
    EXPECT_EQ(counter->count, 0);
    channel->stop(); // again: nothing
    EXPECT_EQ(SoundSystem::ins().playingCount(), 0);
}

TEST_F(SoundTest, StoppedInTheFrameItEndsSendsNoNotice) {
    auto channel = soundOfMs(100)->play();
    counter->listenTo(*channel);
    clock->advance(150); // it has ended on the clock, but nobody has pumped yet
    // stop() has to cancel an end that is already due but not yet delivered, or the next update
    // would still announce it.
    channel->stop();
    SoundSystem::ins().update();
    EXPECT_EQ(counter->count, 0);
}

TEST_F(SoundTest, ListenerStoppingAnotherChannelEndingInTheSameFrameSilencesIt) {
    auto first = soundOfMs(100)->play();
    auto second = soundOfMs(100)->play();
    auto other = std::make_shared<CompletionCounter>();
    counter->listenTo(*first);
    other->listenTo(*second);
    counter->stopOnComplete = second;
    // The fourth frame is at 120 ms, the first past 100, so both ends fall due in one update. The
    // first listener stops the second channel during delivery, so each channel must be checked
    // again just before its own notice.
    runFrames(4);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(other->count, 0) << "stopped before its turn came";
}

TEST_F(SoundTest, CompletionsOfOneFrameComeInTheOrderTheSoundsEnded) {
    std::vector<int> order;
    class Recorder : public Object {
    public:
        Recorder(std::vector<int>& out, int id) : out_(out), id_(id) {}
        void on(Event&) { out_.push_back(id_); }
        std::vector<int>& out_;
        int id_;
    };
    auto longer = soundOfMs(90)->play();
    auto shorter = soundOfMs(40)->play();
    auto r1 = std::make_shared<Recorder>(order, 1);
    auto r2 = std::make_shared<Recorder>(order, 2);
    longer->addEventListener(Event::SOUND_COMPLETE, listener(r1.get(), &Recorder::on));
    shorter->addEventListener(Event::SOUND_COMPLETE, listener(r2.get(), &Recorder::on));
    // One update finds both sounds over, at 40 and 90 ms. The notices follow the end times and not
    // the order of starting, which gives 2 before 1.
    runTo(clock->nowMs() + 100);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(SoundTest, ChannelPlaysOnWhenItsStarterLetsGo) {
    std::weak_ptr<SoundChannel> weak;
    {
        auto channel = soundOfMs(100)->play(); // the Sound itself is dropped at once too
        counter->listenTo(*channel);
        weak = channel;
    }
    // No test variable holds the channel now, so the sound system must own it while it plays and
    // let go after the completion.
    EXPECT_FALSE(weak.expired());
    runFrames(4);
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(weak.expired()) << "released once it has ended";
}

TEST_F(SoundTest, EffectiveVolumeIsChannelVolumeTimesMaster) {
    auto channel = soundOfMs(1000)->play(0, 1, 0.8, 0);
    const auto voice = channel->voice();
    EXPECT_DOUBLE_EQ(silent->gainOf(voice), 0.8);
    SoundMixer::setMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(SoundMixer::masterVolume(), 0.5);
    // The gain is 0.8 x 0.5 = 0.4. The channel's own volume is kept apart from the master, so
    // setting it to 0.5 below gives 0.5 x 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(silent->gainOf(voice), 0.4) << "a new master applies to playing channels";
    channel->setVolume(0.5);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
    EXPECT_DOUBLE_EQ(silent->gainOf(voice), 0.25);
    EXPECT_DOUBLE_EQ(silent->panOf(voice), 0) << "centred unless given";
    auto later = soundOfMs(1000)->play(0, 1, 1.0);
    EXPECT_DOUBLE_EQ(silent->gainOf(later->voice()), 0.5) << "and to channels started afterwards";
}

TEST_F(SoundTest, VolumesAndPanAreClamped) {
    // Volume is limited to the range 0 to 1 and pan to -1 to 1, so these arguments become 1 and
    // -1.
    auto channel = soundOfMs(1000)->play(0, 1, 3.0, -7);
    EXPECT_DOUBLE_EQ(channel->volume(), 1);
    EXPECT_DOUBLE_EQ(channel->pan(), -1);
    channel->setVolume(-1, 0.25);
    EXPECT_DOUBLE_EQ(silent->gainOf(channel->voice()), 0);
    EXPECT_DOUBLE_EQ(silent->panOf(channel->voice()), 0.25);
    SoundMixer::setMasterVolume(2);
    EXPECT_DOUBLE_EQ(SoundMixer::masterVolume(), 1);
}

TEST_F(SoundTest, NoChannelWhenAllAreBusyAndOneFreesWhenASoundEnds) {
    auto sound = soundOfMs(100);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < SoundBackend::MAX_VOICES; ++i) {
        channels.push_back(sound->play());
        ASSERT_TRUE(channels.back()) << i;
    }
    // Running out of voices is reported by a null channel, so callers must check what play()
    // returns.
    EXPECT_EQ(sound->play(), nullptr);
    channels.front()->stop();
    // The returned channel is dropped at once but goes on playing and holds its voice, which is
    // why the next play() fails again.
    EXPECT_TRUE(sound->play()) << "a stopped channel is free again";
    EXPECT_EQ(sound->play(), nullptr);
    runFrames(4);
    EXPECT_TRUE(sound->play()) << "ended channels are free again";
}

TEST_F(SoundTest, ReplacingTheBackendStopsPlayingChannelsQuietly) {
    auto channel = soundOfMs(100)->play();
    counter->listenTo(*channel);
    // This destroys the backend that silent points to. The playing channel is stopped, not carried
    // over, and its listener hears nothing.
    SoundSystem::ins().setBackend(std::make_unique<SilentSoundBackend>());
    runFrames(10);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(counter->count, 0);
}

TEST_F(SoundTest, ListenerWhoseOwnerIsGoneIsSkipped) {
    auto channel = soundOfMs(50)->play();
    counter->listenTo(*channel);
    // Drops the only owner while the channel still has the listener registered.
    counter.reset();
    runFrames(3); // must not touch the freed counter
    EXPECT_FALSE(channel->isPlaying());
}

TEST(ToneSynthTest, LengthAndClipping) {
    Tone loud;
    loud.wave = Tone::Wave::Square;
    loud.durationMs = 100;
    loud.volume = 1;
    // Without an attack or release ramp every sample is at full level, so the check below needs to
    // allow only the two extremes.
    loud.attackMs = loud.releaseMs = 0;
    // Two equal square waves add up to 2 or -2, which must be limited to 32767 or -32767. Plain
    // conversion to 16 bits would not keep such a sum.
    auto pcm = ToneSynth::render({loud, loud}, -1, 1000); // two full-scale tones add up past 1
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_NEAR(pcm->durationMs(), 100, 1);
    for (int16_t s : pcm->samples) EXPECT_TRUE(s == 32767 || s == -32767) << s;

    Tone late = loud;
    // The length is worked out from the end of the tone: 400 + 100 = 500 ms. At 1000 samples a
    // second, sample 100 lies at 100 ms, before the tone starts.
    late.startMs = 400;
    auto longer = ToneSynth::render({late}, -1, 1000);
    EXPECT_NEAR(longer->durationMs(), 500, 1);
    EXPECT_EQ(longer->samples[100], 0) << "silence before a tone starts";
    EXPECT_NEAR(ToneSynth::render({late}, 200, 1000)->durationMs(), 200, 1) << "an explicit length cuts";
}

// Converting a double that is not a number or is out of range to an integer is undefined in C++,
// so limits have to be applied while the values are still doubles.
TEST(ToneSynthTest, ExtremeNumbersAreClampedBeforeTheyBecomeSamplePositions) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr int RATE = 8000;
    const size_t longest = static_cast<size_t>(ToneSynth::MAX_LENGTH_MS * RATE / 1000);
    struct Case {
        const char* what;
        double start, duration, frequency, lengthMs;
        size_t samples; // of the sound
    };
    // A length of -1 takes the length from the tones, so 100 ms at 8000 Hz gives 800 samples. A
    // start that is negative or not a number counts as 0 and does not shorten the tone, while a
    // duration or length that is not a number gives no samples.
    const std::vector<Case> cases = {
        {"a tone of 1e300 ms", 0, 1e300, 440, -1, longest},
        {"a tone starting at 1e300 ms", 1e300, 100, 440, -1, longest},
        {"both huge", 1e300, 1e300, 440, -1, longest},
        {"an endless tone", 0, Inf, 440, -1, longest},
        {"a length of 1e300 ms", 0, 100, 440, 1e300, longest},
        {"a length that is not a number", 0, 100, 440, NaN, 0},
        {"a start that is not a number", NaN, 100, 440, -1, 800},
        {"a duration that is not a number", 0, NaN, 440, -1, 0},
        {"a negative start", -1e300, 100, 440, -1, 800},
        {"a frequency that is not a number", 0, 100, NaN, -1, 800},
        {"an endless frequency", 0, 100, Inf, -1, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tone t;
        t.startMs = c.start;
        t.durationMs = c.duration;
        t.frequency = c.frequency;
        EXPECT_EQ(ToneSynth::lengthSamples({t}, c.lengthMs, RATE), c.samples);
        // The amount of work must be bounded by the limited length, or a huge duration could keep
        // the renderer busy far beyond the end of the sound.
        EXPECT_LE(ToneSynth::work({t}, c.lengthMs, RATE), c.samples) << "no more work than the sound holds";
        auto pcm = ToneSynth::render({t}, c.lengthMs, RATE);
        EXPECT_EQ(pcm->samples.size(), c.samples);
    }
}

TEST(ToneSynthTest, WorkCountsTheToneSamplesInsideTheSound) {
    Tone a, b;
    a.durationMs = 1000;                       // 8000 samples at 8 kHz
    b.startMs = 500;                           // from sample 4000...
    b.durationMs = 1000;                       // ...cut by the sound's end at 8000
    // Tone b ends at 1500 ms, so the sound has 12000 samples and holds both tones whole. The
    // overlap is counted twice, because each tone is computed separately.
    EXPECT_EQ(ToneSynth::work({a, b}, -1, 8000), 8000u + 8000u) << "the sound lasts until b ends";
    EXPECT_EQ(ToneSynth::work({a, b}, 1000, 8000), 8000u + 4000u) << "an explicit length cuts b";
    EXPECT_EQ(ToneSynth::work({a, b}, 0, 8000), 0u);
}

TEST(ToneSynthTest, NoiseIsTheSameForTheSameSeed) {
    Tone noise;
    noise.wave = Tone::Wave::Noise;
    // The last argument is the seed; noise repeats exactly for the same one, so sounds can be
    // compared between runs.
    auto a = ToneSynth::render({noise}, -1, 8000, 5);
    auto b = ToneSynth::render({noise}, -1, 8000, 5);
    auto c = ToneSynth::render({noise}, -1, 8000, 6);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, c->samples);
}

// Samples made on another thread: the sound says it is not ready until they arrive, and then
// plays them like any other.
TEST_F(SoundTest, ASoundOverPendingSamplesIsReadyOnceTheyArriveAndThenPlaysThem) {
    std::promise<std::shared_ptr<const PcmData>> making;
    // The sound gets a shared future, so it can be built before the samples exist and asked
    // whether they have arrived.
    Sound sound(making.get_future().share());
    EXPECT_FALSE(sound.ready());
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = 1000;
    pcm->channels = 2;
    pcm->samples.assign(400, 0);
    making.set_value(pcm);
    EXPECT_TRUE(sound.ready());
    EXPECT_EQ(sound.shared(), pcm);
    // 400 samples in two channels are 200 frames, which last 200 ms at 1000 frames a second.
    EXPECT_DOUBLE_EQ(sound.length(), 200);
    auto channel = sound.play();
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->isPlaying());
    // Seven frames make 210 ms, the first update past the 200 ms end.
    runFrames(7);
    EXPECT_FALSE(channel->isPlaying());
}
