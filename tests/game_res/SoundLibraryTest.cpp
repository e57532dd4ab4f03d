#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SoundAnalysis.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/sound/Sound.hpp"
#include "res/Library.hpp"
#include "res/sound/MusicPieces.hpp"
#include "res/sound/SoundBank.hpp"
#include "res/sound/SoundCatalogue.hpp"
#include "res/sound/SoundLibrary.hpp"

using namespace sound_test;
using velmora::res::MusicPieces;
using velmora::res::SoundBank;
using velmora::res::SoundCatalogue;
using velmora::res::SoundLibrary;

namespace {

// Every number of the game's sound table; 100 to 102 are the music.
const std::vector<int> SOUND_TABLE = {0,   1,   3,   50,  100, 101, 102, 200, 202, 203, 204, 205, 206, 207, 208, 209,
                                      210, 211, 220, 230, 231, 250, 251, 252, 253, 300, 301, 302, 303, 304};
const std::vector<int> MUSIC = {100, 101, 102};

std::vector<int> effectNumbers() {
    std::vector<int> out;
    for (int id : SOUND_TABLE)
        if (std::find(MUSIC.begin(), MUSIC.end(), id) == MUSIC.end()) out.push_back(id);
    return out;
}

std::string nameOf(int id) { return "velmora.ui.system.Sound" + std::to_string(id); }

// Synthesis is the slow part, so the checks that only read sounds share the program's bank, the
// one behind registerSounds: the library is made once for all of them.
class SoundLibraryTest : public ::testing::Test {
protected:
    static const platform::PcmData& pcm(int id) {
        auto made = SoundLibrary::programBank()->pcm(id);
        if (!made) throw std::out_of_range("no sound " + std::to_string(id));
        return *made;
    }
};

} // namespace

// --- the library as the game sees it ---

TEST_F(SoundLibraryTest, EveryNumberOfTheTableIsRegisteredAndGivesAPlayableSound) {
    platform::ClassSpace space;
    velmora::res::registerSounds(space);
    for (int id : SOUND_TABLE) {
        SCOPED_TRACE(nameOf(id));
        ASSERT_TRUE(space.has(nameOf(id)));
        auto sound = space.createAs<platform::Sound>(nameOf(id));
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->shared(), nullptr);
        EXPECT_EQ(sound->pcm().sampleRate, 44100);
        EXPECT_EQ(sound->pcm().channels, 2);
        EXPECT_GT(sound->pcm().frames(), 0u);
        EXPECT_EQ(sound->pcm().samples.size() % 2, 0u);
        EXPECT_GT(peakSample(sound->pcm()), 0) << "silent";
        EXPECT_DOUBLE_EQ(sound->length(), sound->pcm().durationMs());
    }
}

TEST_F(SoundLibraryTest, RegistersNoSoundOutsideTheTable) {
    platform::ClassSpace space;
    velmora::res::registerSounds(space);
    std::set<std::string> expected, registered;
    for (int id : SOUND_TABLE) expected.insert(nameOf(id));
    for (const std::string& name : space.names())
        if (name.rfind(SoundLibrary::PREFIX, 0) == 0) registered.insert(name);
    EXPECT_EQ(registered, expected);
    EXPECT_FALSE(space.has(nameOf(2)));
    EXPECT_EQ(space.create(nameOf(2)), nullptr);
    EXPECT_EQ(SoundLibrary::className(1), "velmora.ui.system.Sound1");
}

TEST_F(SoundLibraryTest, RegistersIntoTheLibraryAlongsideTheArt) {
    platform::ClassSpace space;
    velmora::res::registerLibrary(space);
    for (int id : SOUND_TABLE) EXPECT_NE(space.createAs<platform::Sound>(nameOf(id)), nullptr) << nameOf(id);
}

TEST_F(SoundLibraryTest, SynthesisesOnFirstUseOnlyAndSharesTheSamplesBetweenInstances) {
    platform::ClassSpace space;
    auto bank = std::make_shared<SoundBank>();
    SoundLibrary::registerInto(space, bank);
    for (int id : SOUND_TABLE) EXPECT_FALSE(bank->synthesised(id)) << "registering must not synthesise " << id;

    auto first = space.createAs<platform::Sound>(nameOf(1));
    auto second = space.createAs<platform::Sound>(nameOf(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "each request is a new Sound";
    EXPECT_EQ(first->shared().get(), second->shared().get()) << "over the same samples";
    EXPECT_TRUE(bank->synthesised(1));
    EXPECT_FALSE(bank->synthesised(0));
    EXPECT_FALSE(bank->synthesised(100));
}

TEST_F(SoundLibraryTest, TheProgramBankIsSharedByEverySpaceItIsRegisteredIn) {
    platform::ClassSpace a, b;
    velmora::res::registerSounds(a);
    velmora::res::registerSounds(b);
    auto fromA = a.createAs<platform::Sound>(nameOf(304));
    auto fromB = b.createAs<platform::Sound>(nameOf(304));
    ASSERT_NE(fromA, nullptr);
    ASSERT_NE(fromB, nullptr);
    EXPECT_EQ(fromA->shared().get(), fromB->shared().get());
}

TEST_F(SoundLibraryTest, UnknownNumbersGiveNothing) {
    SoundBank bank;
    EXPECT_EQ(bank.pcm(2), nullptr);
    EXPECT_EQ(bank.pcm(201), nullptr);
    EXPECT_FALSE(bank.synthesised(2));
    EXPECT_THROW(SoundCatalogue::synthesise(2), std::out_of_range);
    EXPECT_FALSE(SoundCatalogue::has(-1));
}

TEST_F(SoundLibraryTest, TheCatalogueKnowsExactlyTheTable) {
    EXPECT_EQ(SoundCatalogue::allIds(), SOUND_TABLE);
    EXPECT_EQ(SoundCatalogue::musicIds(), MUSIC);
    EXPECT_EQ(SoundCatalogue::effectIds(), effectNumbers());
}

// --- effects ---

struct EffectLength {
    int id;
    const char* what;
    double minSeconds, maxSeconds;
};

// Interface sounds are short; blasts, casts and fanfares take longer; all stay within
// 0.05 to 0.6 s.
const EffectLength EFFECT_LENGTHS[] = {
    {0, "button over", 0.05, 0.1},     {1, "button click", 0.05, 0.12},  {3, "drop down", 0.08, 0.25},
    {50, "fade", 0.2, 0.6},            {200, "fire strike", 0.25, 0.6},  {202, "electric shock", 0.2, 0.6},
    {203, "melt", 0.25, 0.6},          {204, "sword 1", 0.15, 0.5},      {205, "sword 2", 0.15, 0.5},
    {206, "sword 3", 0.15, 0.5},       {207, "sword 4", 0.15, 0.5},      {208, "death 1", 0.2, 0.6},
    {209, "death 2", 0.2, 0.6},        {210, "death 3", 0.15, 0.6},      {211, "death 4", 0.15, 0.6},
    {220, "swing", 0.1, 0.4},          {230, "upgrade", 0.3, 0.6},       {231, "transmit", 0.25, 0.6},
    {250, "spell 0", 0.3, 0.6},        {251, "spell 1", 0.3, 0.6},       {252, "spell 2", 0.3, 0.6},
    {253, "spell 3", 0.3, 0.6},        {300, "explosion", 0.3, 0.6},     {301, "open door", 0.25, 0.6},
    {302, "liberate", 0.4, 0.6},       {303, "occupy", 0.4, 0.6},        {304, "bubble", 0.05, 0.2},
};

TEST_F(SoundLibraryTest, EffectLengthsSuitWhatTheyAre) {
    std::set<int> covered;
    for (const EffectLength& row : EFFECT_LENGTHS) {
        SCOPED_TRACE(row.what);
        covered.insert(row.id);
        double seconds = pcm(row.id).durationMs() / 1000.0;
        EXPECT_GE(seconds, row.minSeconds);
        EXPECT_LE(seconds, row.maxSeconds);
    }
    std::vector<int> effects = effectNumbers();
    EXPECT_EQ(covered, std::set<int>(effects.begin(), effects.end())) << "every effect has a row";
}

TEST_F(SoundLibraryTest, EffectsStartQuicklyFromSilenceAndEndAtRest) {
    for (int id : effectNumbers()) {
        SCOPED_TRACE(id);
        const platform::PcmData& sound = pcm(id);
        auto left = channel(sound, 0), right = channel(sound, 1);
        double top = std::max(peak(left), peak(right));
        // No click at the start...
        EXPECT_LT(std::abs(left.front()), 0.01 * top);
        EXPECT_LT(std::abs(right.front()), 0.01 * top);
        // ...yet audible at once: a tenth of the peak within the first 40 ms.
        auto onset = mono(sound, 0, framesAt(0.04));
        EXPECT_GT(peak(onset), 0.1 * top);
        // And a soft ending: the last 5 ms are near silence and the very last sample is zero.
        auto tail = mono(sound, sound.frames() - framesAt(0.005));
        EXPECT_LT(rms(tail), 0.01 * top);
        EXPECT_EQ(left.back(), 0.0);
        EXPECT_EQ(right.back(), 0.0);
    }
}

// The mix as heard at equal volume settings, measured on the samples themselves.

// Both sides' mean square over the whole sound, in dBFS.
double rmsDb(const platform::PcmData& sound) {
    const double l = rms(channel(sound, 0)), r = rms(channel(sound, 1));
    return dbfs(std::sqrt(0.5 * (l * l + r * r)));
}

// The loudest 50 ms: what of a short effect is heard over the music.
double loudestMomentDb(const platform::PcmData& sound) {
    const auto l = channel(sound, 0), r = channel(sound, 1);
    const size_t width = std::min(l.size(), framesAt(0.05));
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        sum += 0.5 * (l[i] * l[i] + r[i] * r[i]);
        if (i >= width) sum -= 0.5 * (l[i - width] * l[i - width] + r[i - width] * r[i - width]);
        loudest = std::max(loudest, sum);
    }
    return dbfs(std::sqrt(loudest / double(width)));
}

TEST_F(SoundLibraryTest, TheMusicSitsAtMinusTwentyDbfsRmsAndEveryPieceAsLoudAsTheOthers) {
    std::vector<double> levels;
    for (int id : MUSIC) {
        SCOPED_TRACE(id);
        const double level = rmsDb(pcm(id));
        EXPECT_NEAR(level, -20.0, 0.5);
        EXPECT_LE(peakDb(pcm(id)), -10.0 + 0.01) << "room left for the effects";
        levels.push_back(level);
    }
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LE(*loudest - *quietest, 0.5) << "the same loudness from piece to piece";
}

TEST_F(SoundLibraryTest, EveryEffectIsAudibleOverTheMusicButAtMostSixDbAboveItAndNothingClips) {
    double loudestMusic = -200, highestMusicPeak = 0;
    for (int id : MUSIC) {
        loudestMusic = std::max(loudestMusic, rmsDb(pcm(id)));
        highestMusicPeak = std::max(highestMusicPeak, peakSample(pcm(id)) / 32768.0);
    }
    for (int id : effectNumbers()) {
        SCOPED_TRACE(id);
        const platform::PcmData& effect = pcm(id);
        EXPECT_GE(loudestMomentDb(effect), loudestMusic + 3.0) << "clearly heard over the music";
        EXPECT_LE(loudestMomentDb(effect), loudestMusic + 6.0) << "never jumping out of it";
        EXPECT_LE(peakDb(effect), -6.0 + 0.01);
        // Its loudest sample on top of the music's loudest still fits under full scale.
        EXPECT_LT(peakSample(effect) / 32768.0 + highestMusicPeak, 1.0);
    }
}

TEST_F(SoundLibraryTest, NoTwoEffectsAreNearCopies) {
    std::vector<int> effects = effectNumbers();
    for (size_t a = 0; a < effects.size(); ++a)
        for (size_t b = a + 1; b < effects.size(); ++b) {
            double r = correlation(mono(pcm(effects[a])), mono(pcm(effects[b])));
            EXPECT_LT(std::abs(r), 0.8) << effects[a] << " and " << effects[b] << " sound alike";
        }
}

// Where a sound's identity lies in its pitch, measure it.
struct PitchWindow {
    double from, to; // seconds
};

double pitchOf(const platform::PcmData& sound, PitchWindow w) {
    return pitchHz(mono(sound, framesAt(w.from), framesAt(w.to - w.from)));
}

TEST_F(SoundLibraryTest, TheCaptureFanfaresGoUpForThePlayerAndDownForTheOpponent) {
    double liberateStart = pitchOf(pcm(302), {0.005, 0.06}), liberateEnd = pitchOf(pcm(302), {0.3, 0.42});
    double occupyStart = pitchOf(pcm(303), {0.005, 0.06}), occupyEnd = pitchOf(pcm(303), {0.3, 0.42});
    ASSERT_GT(liberateStart, 0);
    ASSERT_GT(liberateEnd, 0);
    ASSERT_GT(occupyStart, 0);
    ASSERT_GT(occupyEnd, 0);
    EXPECT_GT(liberateEnd / liberateStart, 1.4) << liberateStart << " Hz to " << liberateEnd << " Hz";
    EXPECT_LT(occupyEnd / occupyStart, 0.7) << occupyStart << " Hz to " << occupyEnd << " Hz";
}

TEST_F(SoundLibraryTest, DeathsAreLowAndThePlayersSoldierSoundsApartFromTheOpponents) {
    double player = pitchOf(pcm(208), {0.03, 0.13}), opponent = pitchOf(pcm(209), {0.03, 0.13});
    ASSERT_GT(player, 0);
    ASSERT_GT(opponent, 0);
    EXPECT_LT(player, 400);
    EXPECT_LT(opponent, 400);
    // At least a fifth apart.
    EXPECT_GT(player / opponent, 1.5) << player << " Hz vs " << opponent << " Hz";
}

TEST_F(SoundLibraryTest, TheUpgradeRises) {
    double start = pitchOf(pcm(230), {0.005, 0.045}), end = pitchOf(pcm(230), {0.26, 0.3});
    ASSERT_GT(start, 0);
    ASSERT_GT(end, 0);
    EXPECT_GT(end / start, 1.5) << start << " Hz to " << end << " Hz";
}

// --- music ---

const velmora::res::Score& scoreOf(int id) {
    static const std::map<int, velmora::res::Score> scores = {
        {100, MusicPieces::menuTheme()}, {101, MusicPieces::battleTheme()}, {102, MusicPieces::thirdTheme()}};
    return scores.at(id);
}

TEST_F(SoundLibraryTest, MusicPiecesAreWholeBarsOfTwentyToFortySeconds) {
    for (int id : MUSIC) {
        SCOPED_TRACE(id);
        const velmora::res::Score& score = scoreOf(id);
        double seconds = pcm(id).durationMs() / 1000.0;
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
        double barSeconds = score.beatsPerBar * 60.0 / score.bpm;
        EXPECT_NEAR(seconds / barSeconds, score.bars, 1e-4);
        EXPECT_EQ(pcm(id).frames(), size_t(std::lround(score.bars * barSeconds * 44100)));
    }
}

TEST_F(SoundLibraryTest, MusicLoopsWithoutAClickAtTheSeam) {
    for (int id : MUSIC) {
        size_t barFrames = pcm(id).frames() / size_t(scoreOf(id).bars);
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(testing::Message() << id << (side ? " right" : " left"));
            auto x = channel(pcm(id), side);
            double typicalStep = percentile(steps(x), 0.99);
            double typicalBend = percentile(bends(x), 0.99);
            // The sound as heard across the seam: the last samples, then the first ones.
            std::vector<double> seam(x.end() - 3, x.end());
            seam.insert(seam.end(), x.begin(), x.begin() + 3);
            for (double s : steps(seam)) EXPECT_LE(s, typicalStep);
            for (double b : bends(seam)) EXPECT_LE(b, typicalBend);
            // Nor a sudden change of level: across the seam the loudness changes no more than
            // across the bar lines inside the piece.
            auto levelChange = [&](size_t at) { // at a bar line, `at` frames from the start
                size_t window = framesAt(0.05), n = x.size();
                std::vector<double> before, after;
                for (size_t i = 0; i < window; ++i) {
                    before.push_back(x[(at + n - window + i) % n]);
                    after.push_back(x[(at + i) % n]);
                }
                return std::abs(dbfs(rms(before)) - dbfs(rms(after)));
            };
            double widestInside = 0;
            for (int bar = 1; bar < scoreOf(id).bars; ++bar)
                widestInside = std::max(widestInside, levelChange(size_t(bar) * barFrames));
            EXPECT_LE(levelChange(0), widestInside + 1.0);
        }
    }
}

TEST_F(SoundLibraryTest, MusicIsStereoAndCentred) {
    for (int id : MUSIC) {
        SCOPED_TRACE(id);
        auto left = channel(pcm(id), 0), right = channel(pcm(id), 1);
        EXPECT_NE(left, right) << "panning and reverb give the sides different signals";
        EXPECT_NEAR(dbfs(rms(left)), dbfs(rms(right)), 3.0) << "neither side dominates";
        EXPECT_LT(std::abs(mean(left)), 0.002) << "no offset";
        EXPECT_LT(std::abs(mean(right)), 0.002) << "no offset";
    }
}

TEST_F(SoundLibraryTest, SynthesisIsDeterministicWhateverTheOrder) {
    // A fresh bank, asked in reverse order, must give the very same bytes.
    SoundBank fresh;
    std::vector<int> reversed(SOUND_TABLE.rbegin(), SOUND_TABLE.rend());
    for (int id : reversed) {
        SCOPED_TRACE(id);
        auto again = fresh.pcm(id);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->samples == pcm(id).samples);
    }
}

// A window has the music made on a worker thread; what it makes must be what the game would
// have made in place, and a Sound asked for meanwhile must come to the same samples.
TEST_F(SoundLibraryTest, MusicMadeInTheBackgroundIsTheMusicMadeInPlace) {
    SoundBank bank;
    bank.makeInBackground({SoundCatalogue::MENU_MUSIC, 9999});
    EXPECT_FALSE(bank.synthesised(SoundCatalogue::MENU_MUSIC)) << "made before anyone asked";
    auto early = bank.sound(SoundCatalogue::MENU_MUSIC);
    ASSERT_TRUE(early);
    bank.waitForWorkers();
    EXPECT_TRUE(early->ready()) << "a worker still runs after waiting for it";
    const auto& inPlace = pcm(SoundCatalogue::MENU_MUSIC);
    EXPECT_EQ(early->pcm().samples, inPlace.samples);
    EXPECT_EQ(early->pcm().sampleRate, inPlace.sampleRate);
    // The bank keeps the one copy the worker made.
    EXPECT_EQ(bank.pcm(SoundCatalogue::MENU_MUSIC), early->shared());
    EXPECT_TRUE(bank.synthesised(SoundCatalogue::MENU_MUSIC));
    EXPECT_TRUE(bank.sound(SoundCatalogue::MENU_MUSIC)->ready());
    // An unknown number gives what it gives in place; a sound not named is made in place.
    EXPECT_EQ(bank.sound(9999)->shared(), nullptr);
    EXPECT_TRUE(bank.sound(SoundCatalogue::effectIds().front())->ready());
}


// Stands in for the music a program was built with: a short marked piece, counted as taken.
struct MarkedPieces {
    int taken = 0;
    SoundBank::Source source() {
        return [this](int id) -> std::optional<platform::PcmData> {
            if (id != SoundCatalogue::MENU_MUSIC) return std::nullopt;
            ++taken;
            platform::PcmData pcm;
            pcm.samples = {7, -7, 7, -7};
            return pcm;
        };
    }
};

const std::vector<int16_t> MARKED = {7, -7, 7, -7};

// The bank takes a held piece instead of making it, in place and on its worker alike.
TEST(SoundBankBuiltPieces, AreTakenInsteadOfMade) {
    MarkedPieces pieces;
    SoundBank inPlace;
    inPlace.useBuilt(pieces.source());
    EXPECT_EQ(inPlace.pcm(SoundCatalogue::MENU_MUSIC)->samples, MARKED);
    EXPECT_GT(inPlace.pcm(SoundCatalogue::effectIds().front())->samples.size(), MARKED.size()) << "others are made";

    SoundBank background;
    background.useBuilt(pieces.source());
    background.makeInBackground({SoundCatalogue::MENU_MUSIC});
    auto sound = background.sound(SoundCatalogue::MENU_MUSIC);
    background.waitForWorkers();
    EXPECT_EQ(sound->pcm().samples, MARKED);
    EXPECT_EQ(pieces.taken, 2);
}

// A piece made in the background is megabytes: it is kept while something holds it, let go
// when nothing does, and taken again when asked for after that. Effects stay made.
TEST(SoundBankBuiltPieces, APieceIsKeptOnlyWhileHeld) {
    MarkedPieces pieces;
    SoundBank bank;
    bank.useBuilt(pieces.source());
    bank.makeInBackground({SoundCatalogue::MENU_MUSIC});
    auto first = bank.sound(SoundCatalogue::MENU_MUSIC);
    bank.waitForWorkers();
    auto second = bank.sound(SoundCatalogue::MENU_MUSIC);
    EXPECT_EQ(second->shared(), first->shared()) << "one copy while it is held";
    EXPECT_EQ(pieces.taken, 1);
    std::weak_ptr<const platform::PcmData> watch = first->shared();
    first.reset();
    second.reset();
    EXPECT_TRUE(watch.expired()) << "the bank itself keeps no piece";
    EXPECT_FALSE(bank.synthesised(SoundCatalogue::MENU_MUSIC));
    auto again = bank.sound(SoundCatalogue::MENU_MUSIC);
    bank.waitForWorkers();
    EXPECT_EQ(again->pcm().samples, MARKED);
    EXPECT_EQ(pieces.taken, 2);

    const int effect = SoundCatalogue::effectIds().front();
    std::weak_ptr<const platform::PcmData> made = bank.pcm(effect);
    EXPECT_FALSE(made.expired()) << "an effect is made once and kept";
}

// A piece asked for once its worker is done is the worker's piece, not made a second time: the
// bank takes it before it lets go of what finished workers made with nobody holding it.
TEST(SoundBankBuiltPieces, APieceAskedForAsItsWorkerEndsIsTheWorkersPiece) {
    MarkedPieces pieces;
    SoundBank bank;
    std::promise<void> open;
    bank.useBuilt([&, gate = open.get_future().share()](int id) {
        gate.wait(); // the worker ends only once sound() has given its pending Sound
        return pieces.source()(id);
    });
    bank.makeInBackground({SoundCatalogue::MENU_MUSIC});
    EXPECT_FALSE(bank.sound(SoundCatalogue::MENU_MUSIC)->ready()); // starts the worker; dropped
    open.set_value();
    bank.waitForWorkers();
    EXPECT_EQ(bank.pcm(SoundCatalogue::MENU_MUSIC)->samples, MARKED);
    EXPECT_EQ(pieces.taken, 1);
}

// A worker's piece that nobody waited for is let go once the bank sees the worker done.
TEST(SoundBankBuiltPieces, APieceNobodyWaitsForIsLetGo) {
    MarkedPieces pieces;
    SoundBank bank;
    bank.useBuilt(pieces.source());
    bank.makeInBackground({SoundCatalogue::MENU_MUSIC});
    std::weak_ptr<const platform::PcmData> watch;
    {
        auto dropped = bank.sound(SoundCatalogue::MENU_MUSIC);
        bank.waitForWorkers();
        watch = dropped->shared();
    }
    bank.sound(SoundCatalogue::effectIds().front()); // any later use of the bank
    EXPECT_TRUE(watch.expired());
}
