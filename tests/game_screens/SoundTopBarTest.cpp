/*
 * Drives the top bar's two sound toggles and the registry of playing sounds with generated sounds,
 * a virtual clock and a silent backend, so a test decides by itself when a sound ends. Sounds
 * start through the top bar, at its effect or music volume, or straight through the sound manager,
 * and land as entries in the registry that the tests read back. Time moves when a test advances
 * the clock and updates the sound system. The top bar and the sound manager are single instances
 * that outlive a test, so their volumes, toggles and entries are reset before each one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "component/TabBar.hpp"
#include "game_runtime/ControlsFixture.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/soundManger/SoundManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/topBar/PauseSwitches.hpp"
#include "modules/topBar/SoundDump.hpp"
#include "modules/topBar/TopBar.hpp"
#include "platform/core/Dump.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/sound/SilentSoundBackend.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundMixer.hpp"
#include "platform/sound/SoundSystem.hpp"
#include "platform/time/Clock.hpp"
#include "utils/Debug.hpp"

using namespace velmora;

namespace {

constexpr double EFFECT_MS = 100;
constexpr double MUSIC_MS = 2000;
constexpr const char* FAILURE_TEXT = "音乐播放失败";

// A silent sound of an exact length: one frame a millisecond.
platform::ClassSpace::Factory soundOfMs(double ms) {
    auto pcm = std::make_shared<platform::PcmData>();
    pcm->sampleRate = 1000;
    pcm->channels = 1;
    pcm->samples.assign(static_cast<size_t>(ms), 0);
    return [pcm] { return std::make_shared<platform::Sound>(pcm); };
}

// The top bar's view: the two toggles side by side at the top right.
std::shared_ptr<platform::MovieClip> makeTopBarView() {
    auto view = std::make_shared<platform::MovieClip>();
    double x = 700;
    // clickChild finds the buttons by these names. They stand at x 700 and 750, inside the 800
    // wide stage that SetUp makes.
    for (const char* name : {"soundBtn", "musicBtn"}) {
        auto button = velmora::testing::makeClip(5, false);
        button->setName(name);
        button->setX(x);
        x += 50;
        view->addChild(button);
    }
    return view;
}

// Runs before each test, so the same ids are registered again and again; a later registration
// takes the place of the earlier one.
void registerFixtures() {
    auto& space = platform::ClassSpace::own();
    for (const auto& id : {Music::BUTTON_OVER, Music::BUTTON_CLICK, Music::FIRE_STRIKE, Music::MELT, Music::DEATH1})
        space.registerClass(id, soundOfMs(EFFECT_MS));
    for (const auto& id : {Music::BG0, Music::BG1}) space.registerClass(id, soundOfMs(MUSIC_MS));
    space.registerClass("velmora.modules.topBar.res.TopBar", [] { return makeTopBarView(); });
}

class SoundTopBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerFixtures();
        // Sounds left by an earlier test are stopped first, while the clock and backend they were
        // started with are still in place.
        sm.stopAll();
        clock = std::make_shared<platform::VirtualClock>();
        platform::Clock::setGlobal(clock);
        platform::SoundSystem::ins().setBackend(std::make_unique<platform::SilentSoundBackend>());
        stage = platform::Stage::create(800, 600);
        LayerManager::initLayers(stage);
        GameLayers::fill(); // before the top bar is first made: it names its layer then
        // No pause screen unless a test makes its switches.
        PauseSwitches::soundTab.reset();
        PauseSwitches::musicTab.reset();
        resetTopBar();
    }
    // Also called by hand in the middle of a test to part two cases, so it has to work when run
    // more than once.
    void TearDown() override {
        bar().hide();
        sm.stopAll();
        PauseSwitches::soundTab.reset();
        PauseSwitches::musicTab.reset();
        for (const auto& p : LayerManager::popUps()) LayerManager::remove(p.child.get());
    }

    static TopBar& bar() { return TopBar::ins(); }
    // Puts both volumes at 0.5, a value that is neither muted nor full, so a test can tell an
    // untouched volume from a toggled one. The null checks cover a bar whose buttons do not exist
    // yet.
    static void resetTopBar() {
        bar().soundVolume = 0.5;
        bar().musicVolume = 0.5;
        if (bar().soundBtn) bar().soundBtn->setSelected(false);
        if (bar().musicBtn) bar().musicBtn->setSelected(false);
    }
    // The cast to a reference throws std::bad_cast if another kind of backend is installed, so a
    // wrong setup fails at once.
    static platform::SilentSoundBackend& backend() {
        return dynamic_cast<platform::SilentSoundBackend&>(platform::SoundSystem::ins().backend());
    }
    // Time passes and the sound system hands out the completions, as a frame would.
    void play(double ms) {
        // The clock has to move first: an update before it would look for ended sounds at the old
        // time.
        clock->advance(ms);
        platform::SoundSystem::ins().update();
    }
    // Gives null when the key has no entry. The result points into the registry's own storage, so
    // look it up again after a sound has started, ended or been stopped.
    const SoundManager::Entry* entry(const std::string& key) const {
        for (const auto& e : sm.soundStore())
            if (e.key == key) return &e;
        return nullptr;
    }
    // Keeps the registry's order, so comparing the result with a list checks the order as well as
    // the content.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& e : sm.soundStore()) out.push_back(e.key);
        return out;
    }
    void clickChild(const std::string& name) {
        // The bounds are taken in stage coordinates, because the pointer events below are given in
        // those. The child must exist.
        auto b = bar().view()->getChildByName(name)->getBounds(stage.get());
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        // The move comes before the press so that the button is rolled over first, which plays the
        // over sound.
        stage->input().pointerMove(x, y);
        stage->input().pointerDown(x, y);
        stage->input().pointerUp(x, y);
    }

    SoundManager& sm = SoundManager::ins();
    std::shared_ptr<platform::VirtualClock> clock;
    std::shared_ptr<platform::Stage> stage;
};

TEST_F(SoundTopBarTest, PlayEffOfTheSameIdTwiceCutsTheFirstOff) {
    bar().playEff(Music::FIRE_STRIKE);
    // A copy of the shared pointer keeps the first channel readable after its entry has gone.
    const auto first = sm.soundStore().at(0).channel;
    play(30);
    bar().playEff(Music::FIRE_STRIKE);

    ASSERT_EQ(sm.soundStore().size(), 1u);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_NE(sm.soundStore()[0].channel, first);
    EXPECT_TRUE(sm.soundStore()[0].channel->isPlaying());
    EXPECT_EQ(platform::SoundSystem::ins().playingCount(), 1);
    // Past the first one's end: the cut-off sound never completes, so the new entry stays.
    play(EFFECT_MS - 20);
    // The clock is now at 30 + 80 = 110 ms. The first sound would have ended at 100 ms; the
    // second, started at 30 ms, runs until 130 ms. A completion of the first that still came
    // through would remove the entry they share by id.
    EXPECT_EQ(sm.soundStore().size(), 1u);
    EXPECT_TRUE(sm.soundStore()[0].channel->isPlaying());
}

// Muting does not skip the effect: it runs silently with an entry of its own, so a later volume
// change can still reach it.
TEST_F(SoundTopBarTest, PlayEffWhileEffectsAreMutedRegistersTheEffectAtVolumeZero) {
    bar().soundVolume = 0;
    bar().playEff(Music::MELT);
    const auto* e = entry(Music::MELT);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, SoundManager::EFFECT);
    EXPECT_EQ(e->loops, 1);
    EXPECT_DOUBLE_EQ(e->channel->volume(), 0);
    // The entry's volume is one thing and the backend's gain another; this checks that the zero
    // gets all the way down.
    EXPECT_DOUBLE_EQ(backend().gainOf(e->channel->voice()), 0);
}

TEST_F(SoundTopBarTest, PlayBGStopsEveryEffectStillSoundingAndLeavesOnlyTheMusic) {
    bar().playBG(Music::BG0);
    bar().playEff(Music::FIRE_STRIKE);
    bar().playEff(Music::DEATH1);
    // Holds the channels themselves, since playBG drops their entries and they could not be asked
    // afterwards.
    std::vector<std::shared_ptr<platform::SoundChannel>> before;
    for (const auto& e : sm.soundStore()) before.push_back(e.channel);

    bar().playBG(Music::BG1);

    ASSERT_EQ(sm.soundStore().size(), 1u);
    const auto& music = sm.soundStore()[0];
    EXPECT_EQ(music.key, Music::BG1);
    EXPECT_EQ(music.type, SoundManager::BG);
    // INT_MAX plays stand for music that goes on until it is stopped.
    EXPECT_EQ(music.loops, INT_MAX);
    EXPECT_DOUBLE_EQ(music.channel->volume(), 0.5);
    for (const auto& c : before) EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(platform::SoundSystem::ins().playingCount(), 1);
}

// A toggle knows just off and on: from 0.5 the first click gives 0 and the second gives 1, not the
// 0.5 from before.
TEST_F(SoundTopBarTest, TogglingOffAndOnWithTheTopBarGivesVolumeOne) {
    struct Case {
        const char* button;
        // A pointer to member lets one loop body read either volume of the bar.
        double TopBar::*volume;
        std::string affected; // the registered sound whose volume the toggle drives
    };
    const Case cases[] = {{"soundBtn", &TopBar::soundVolume, Music::BUTTON_CLICK},
                          {"musicBtn", &TopBar::musicVolume, Music::BG0}};
    for (const auto& c : cases) {
        resetTopBar();
        bar().show();
        // Starting the music also clears other sounds, so it has to come before the clicks whose
        // sounds are looked up below.
        bar().playBG(Music::BG0);

        clickChild(c.button);
        EXPECT_NE(entry(Music::BUTTON_OVER), nullptr) << c.button; // rolling over plays it
        EXPECT_DOUBLE_EQ(bar().*c.volume, 0) << c.button;
        // For the sound button the affected sound is the click's own: it is registered even though
        // the click has just muted effects, and it ends up at volume 0.
        ASSERT_NE(entry(c.affected), nullptr) << c.button;
        EXPECT_DOUBLE_EQ(entry(c.affected)->channel->volume(), 0) << c.button;
        EXPECT_TRUE(entry(Music::BG0)->channel->isPlaying()) << c.button; // muted, not stopped

        clickChild(c.button);
        EXPECT_DOUBLE_EQ(bar().*c.volume, 1) << c.button;
        EXPECT_DOUBLE_EQ(entry(c.affected)->channel->volume(), 1) << c.button;
        // Empties the registry and hides the bar, so the over and click sounds of the first button
        // cannot satisfy the checks of the second.
        TearDown();
    }
    // The click sound of the music toggle plays at the effect volume, which it left alone.
    EXPECT_DOUBLE_EQ(bar().soundVolume, 0.5);
}

// The three effects are neighbours in the registry. A loop that removes an entry and then steps on
// would skip the next one, and the second effect would survive.
TEST_F(SoundTopBarTest, StopByTypeEffectStopsThreeEffectsInARowAndLeavesTheMusic) {
    bar().playBG(Music::BG0);
    bar().playEff(Music::FIRE_STRIKE);
    bar().playEff(Music::MELT);
    bar().playEff(Music::DEATH1);
    std::vector<std::shared_ptr<platform::SoundChannel>> effects;
    for (const auto& e : sm.soundStore())
        if (e.type == SoundManager::EFFECT) effects.push_back(e.channel);
    ASSERT_EQ(effects.size(), 3u);

    sm.stopByType(SoundManager::EFFECT);

    EXPECT_EQ(keys(), (std::vector<std::string>{Music::BG0}));
    for (const auto& c : effects) EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(sm.soundStore()[0].channel->isPlaying());
}

TEST_F(SoundTopBarTest, AnEndedSoundLeavesTheRegistryOnlyWhenStartedForOnePlay) {
    struct Case {
        int loops;
        bool registeredAfterEnd;
    };
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        // playEff starts a sound for one play, so a count of three has to go through the manager
        // directly.
        if (c.loops == 1) bar().playEff(Music::FIRE_STRIKE);
        else sm.localPlay(Music::FIRE_STRIKE, SoundManager::EFFECT, c.loops);
        const auto channel = entry(Music::FIRE_STRIKE)->channel;

        // One millisecond short of the end: 99 ms for one play, 299 ms for three. The 2 ms below
        // then carry the clock past it, to 101 or 301 ms.
        play(EFFECT_MS * c.loops - 1);
        ASSERT_NE(entry(Music::FIRE_STRIKE), nullptr) << c.loops;
        EXPECT_TRUE(channel->isPlaying()) << c.loops;

        play(2);
        EXPECT_FALSE(channel->isPlaying()) << c.loops;
        EXPECT_EQ(entry(Music::FIRE_STRIKE) != nullptr, c.registeredAfterEnd) << c.loops;
        if (c.registeredAfterEnd) {
            // The count of a sound started for three plays stands at 3 - 1 = 2 after the end, and
            // the entry stays although its channel is silent.
            EXPECT_EQ(entry(Music::FIRE_STRIKE)->loops, c.loops - 1);
            // The silent leftover is cut off like any other when the sound starts again.
            bar().playEff(Music::FIRE_STRIKE);
            ASSERT_EQ(sm.soundStore().size(), 1u);
            EXPECT_TRUE(sm.soundStore()[0].channel->isPlaying());
            EXPECT_EQ(sm.soundStore()[0].loops, 1);
        }
        // Removes what the case left behind, so the next one starts from an empty registry.
        sm.stopAll();
    }
}

TEST_F(SoundTopBarTest, SetVolByKeyOfASoundThatIsNotPlayingChangesNothing) {
    bar().playBG(Music::BG0);
    bar().playEff(Music::FIRE_STRIKE);
    // None of these keys has an entry. The first belongs to a sound that could be played but was
    // not started, so being registered as a class is not enough.
    for (const std::string& key : {Music::MELT, std::string("velmora.ui.system.Sound"), std::string()})
        sm.setVolByKey(0.9, key);
    EXPECT_EQ(keys(), (std::vector<std::string>{Music::BG0, Music::FIRE_STRIKE}));
    // Both volumes are 0.5 from resetTopBar, so a stray 0.9 would show on either sound.
    for (const auto& e : sm.soundStore()) EXPECT_DOUBLE_EQ(e.channel->volume(), 0.5) << e.key;
}

// Three ways to fail: the class is unknown, the class makes something that is not a sound, or no
// voice is free. Each must leave the registry as it was and write the failure text.
TEST_F(SoundTopBarTest, SoundThatCannotPlayIsNotRecordedAndIsReportedToTheConsole) {
    auto& space = platform::ClassSpace::own();
    space.registerClass("test.sound.NotASound", [] { return std::make_shared<platform::MovieClip>(); });
    // The flag is static and outlives the test, so its old value is kept and put back at the end.
    const bool wasDebug = Debug::isDebug;
    Debug::isDebug = true;
    Debug::clear();

    sm.localPlay("velmora.ui.system.Sound9999", SoundManager::EFFECT, 1); // no such class
    EXPECT_TRUE(sm.soundStore().empty());
    EXPECT_NE(Debug::content().find(FAILURE_TEXT), std::string::npos);

    // The text of the previous failure must go first, or the next search would find it and prove
    // nothing.
    Debug::clear();
    sm.localPlay("test.sound.NotASound");
    EXPECT_TRUE(sm.soundStore().empty());
    EXPECT_NE(Debug::content().find(FAILURE_TEXT), std::string::npos);

    // Every channel taken: the next sound is neither played nor recorded.
    for (int i = 0; i < platform::SoundBackend::MAX_VOICES; ++i) {
        // Each sound needs a name of its own: starting the same id again replaces the running
        // sound and would take up no further voice.
        const std::string name = "test.sound.busy" + std::to_string(i);
        space.registerClass(name, soundOfMs(EFFECT_MS));
        sm.localPlay(name, SoundManager::EFFECT, 1);
    }
    ASSERT_EQ(sm.soundStore().size(), static_cast<size_t>(platform::SoundBackend::MAX_VOICES));
    Debug::clear();
    bar().playEff(Music::MELT);
    EXPECT_EQ(entry(Music::MELT), nullptr);
    EXPECT_EQ(sm.soundStore().size(), static_cast<size_t>(platform::SoundBackend::MAX_VOICES));
    EXPECT_NE(Debug::content().find(FAILURE_TEXT), std::string::npos);

    Debug::clear();
    Debug::isDebug = wasDebug;
}

TEST_F(SoundTopBarTest, ShownTopBarFollowsThePauseScreensSwitches) {
    auto soundTab = Component::create<TabBar>(velmora::testing::makeGroup("tab", 2), 2, true);
    auto musicTab = Component::create<TabBar>(velmora::testing::makeGroup("tab", 2), 2, true);
    // PauseSwitches does not keep the tabs alive. The local pointers own them, and dropping those
    // further down is enough to take the switches away.
    PauseSwitches::soundTab = soundTab;
    PauseSwitches::musicTab = musicTab;
    bar().playBG(Music::BG0);
    bar().playEff(Music::FIRE_STRIKE);

    struct Case {
        int soundIndex, musicIndex;
    };
    // The two switches stand opposite to each other in both cases, so a bar that mixed them up
    // would fail.
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        soundTab->setCurrentIndex(c.soundIndex);
        musicTab->setCurrentIndex(c.musicIndex);
        bar().show();
        // The tab index doubles as the expected volume: index 0 is off, with volume 0 and the
        // toggle selected; index 1 is on, with volume 1 and the toggle not selected.
        const double soundOn = c.soundIndex, musicOn = c.musicIndex;
        EXPECT_EQ(bar().soundBtn->selected(), c.soundIndex == 0);
        EXPECT_DOUBLE_EQ(bar().soundVolume, soundOn);
        EXPECT_DOUBLE_EQ(entry(Music::FIRE_STRIKE)->channel->volume(), soundOn);
        EXPECT_EQ(bar().musicBtn->selected(), c.musicIndex == 0);
        EXPECT_DOUBLE_EQ(bar().musicVolume, musicOn);
        EXPECT_DOUBLE_EQ(entry(Music::BG0)->channel->volume(), musicOn);
        // The switches are read on showing, so the bar is hidden to make the next case a new
        // showing.
        bar().hide();
    }

    // Without the pause screen's switches the toggles stay, and their volumes still apply.
    soundTab.reset();
    musicTab.reset();
    bar().soundVolume = 0.25;
    sm.localPlay(Music::MELT, SoundManager::EFFECT, 1); // at the channel's own full volume
    bar().show();
    // The last case, {1, 0}, left the sound toggle on and the music toggle off. Showing the bar
    // sends its own volumes to the running sounds: the effect drops from 1 to 0.25 and the music
    // stays at 0.
    EXPECT_FALSE(bar().soundBtn->selected());
    EXPECT_TRUE(bar().musicBtn->selected());
    EXPECT_DOUBLE_EQ(entry(Music::MELT)->channel->volume(), 0.25);
    EXPECT_DOUBLE_EQ(entry(Music::BG0)->channel->volume(), 0);
}

TEST_F(SoundTopBarTest, TopBarViewIsNamedSitsOnTheUILayerAndResizesToTheOrigin) {
    bar().show();
    ASSERT_NE(bar().view(), nullptr);
    EXPECT_EQ(bar().view()->name(), "TopBar");
    EXPECT_EQ(bar().view()->parent(), GameLayers::UI.get());
    EXPECT_EQ(GameLayers::UI, LayerManager::LAYER20);
    // Moved off the origin first, so the resize has something to put right.
    bar().view()->setX(40);
    bar().view()->setY(30);
    stage->notifyResize(1024, 768);
    EXPECT_DOUBLE_EQ(bar().view()->x(), 0);
    EXPECT_DOUBLE_EQ(bar().view()->y(), 0);
}

TEST_F(SoundTopBarTest, SecondConstructionFailsWithItsOwnMessage) {
    // Makes sure the one instance exists, so the construction below is the second.
    bar();
    try {
        TopBar again;
        // Reached if the constructor did not throw; without it the test would pass in silence.
        ADD_FAILURE() << "a second TopBar was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "TopBar has already existed");
    }
    try {
        SoundManager again;
        ADD_FAILURE() << "a second SoundManager was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "SoundManager has already existed");
    }
}

TEST_F(SoundTopBarTest, DumpShowsTheRegistryTheTwoVolumesAndTheMasterVolume) {
    registerSoundDump();
    bar().playBG(Music::BG0);
    bar().soundVolume = 0;
    bar().playEff(Music::FIRE_STRIKE);
    // The master volume is kept apart from the entries: the music below still reads 0.5, not 0.5 x
    // 0.8 = 0.4.
    platform::SoundMixer::setMasterVolume(0.8);

    auto sound = platform::Dump::ins().build().at("sound");
    ASSERT_EQ(sound.at("registry").size(), 2u);
    // This refers into the dump held by sound, so it must not be read once sound is built anew
    // below.
    const auto& music = sound.at("registry")[0];
    EXPECT_EQ(music.at("key"), Music::BG0);
    EXPECT_EQ(music.at("type"), "BG");
    EXPECT_EQ(music.at("loops"), INT_MAX);
    EXPECT_DOUBLE_EQ(music.at("volume").get<double>(), 0.5);
    const auto& effect = sound.at("registry")[1];
    EXPECT_EQ(effect.at("key"), Music::FIRE_STRIKE);
    EXPECT_EQ(effect.at("type"), "EFFECT");
    EXPECT_EQ(effect.at("loops"), 1);
    EXPECT_DOUBLE_EQ(effect.at("volume").get<double>(), 0);
    EXPECT_DOUBLE_EQ(sound.at("soundVolume").get<double>(), 0);
    EXPECT_DOUBLE_EQ(sound.at("musicVolume").get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(sound.at("masterVolume").get<double>(), 0.8);

    // Built from the live registry every time.
    play(EFFECT_MS + 1);
    sound = platform::Dump::ins().build().at("sound");
    // After 101 ms the 100 ms effect has ended and left; the music repeats and stays.
    EXPECT_EQ(sound.at("registry").size(), 1u);
    // The master volume is shared by the whole program, so it goes back to full for the tests that
    // follow.
    platform::SoundMixer::setMasterVolume(1);
}

} // namespace

// Music still being made (a window makes it on a worker) is not in the registry yet: it starts
// on the first frame that finds it ready, at the volume set meanwhile, unless it was stopped or
// replaced before then.
TEST_F(SoundTopBarTest, MusicStillBeingMadeStartsOnTheFirstFrameItIsReady) {
    enum class Meanwhile { Nothing, MusicMuted, OtherMusic, StoppedByType };
    struct Case {
        Meanwhile meanwhile;
        bool starts;
        // Read for the cases that start; the others end before the volume is checked.
        double volume;
    };
    const std::string pending = "velmora.test.PendingMusic";
    // The clock stands still in this test: the enter-frame events of this stage are what gets the
    // waiting music started.
    TimeManager::ins().initStage(stage);
    for (const auto& c : {Case{Meanwhile::Nothing, true, 0.5}, Case{Meanwhile::MusicMuted, true, 0},
                          Case{Meanwhile::OtherMusic, false, 0}, Case{Meanwhile::StoppedByType, false, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.meanwhile));
        sm.stopAll();
        std::promise<std::shared_ptr<const platform::PcmData>> making;
        // Each case registers the id anew with its own future. share() makes that future copyable,
        // so the factory can be copied and called more than once.
        platform::ClassSpace::own().registerClass(
            pending, [future = making.get_future().share()] { return std::make_shared<platform::Sound>(future); });
        bar().playBG(pending);
        EXPECT_EQ(entry(pending), nullptr);
        // This frame comes while the samples are missing: it must neither start the music nor
        // block on the future.
        stage->notifyEnterFrame();
        EXPECT_EQ(entry(pending), nullptr) << "started before its samples were made";
        // The waiting music has no entry yet, so the change by type must be remembered for it: it
        // later starts at 0 instead of the 0.5 it was asked for with.
        if (c.meanwhile == Meanwhile::MusicMuted) sm.setVolByType(0, SoundManager::BG);
        if (c.meanwhile == Meanwhile::OtherMusic) bar().playBG(Music::BG1);
        if (c.meanwhile == Meanwhile::StoppedByType) sm.stopByType(SoundManager::BG);

        auto pcm = std::make_shared<platform::PcmData>();
        pcm->sampleRate = 1000;
        pcm->channels = 1;
        pcm->samples.assign(static_cast<size_t>(MUSIC_MS), 0);
        // Set on the same thread, so the very next frame is the first that can find the samples
        // ready.
        making.set_value(pcm);
        stage->notifyEnterFrame();
        const auto* music = entry(pending);
        ASSERT_EQ(music != nullptr, c.starts);
        if (!music) continue;
        EXPECT_EQ(music->type, SoundManager::BG);
        EXPECT_EQ(music->loops, INT_MAX);
        EXPECT_TRUE(music->channel->isPlaying());
        EXPECT_DOUBLE_EQ(music->channel->volume(), c.volume);
        // One more frame, to show that music once started is no longer waiting.
        stage->notifyEnterFrame();
        EXPECT_EQ(keys(), std::vector<std::string>{pending}) << "started twice";
    }
}
