/*
 * Tests a disk cache of music pieces, keyed by piece number and build. The fixture gives each test
 * its own directory, and numeric ramps stand in for music so that what comes back can be compared
 * sample by sample. The tests cover storing and reading back across two builds, refusing damaged
 * files, and a SoundBank that reads from the cache and fills it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "res/sound/MusicCache.hpp"
#include "res/sound/SoundBank.hpp"
#include "res/sound/SoundCatalogue.hpp"

using velmora::res::MusicCache;
using velmora::res::SoundBank;
using velmora::res::SoundCatalogue;
namespace fs = std::filesystem;

namespace {

// Sample i is i * 37 - 20000 cut to 16 bits: -20000, -19963 and so on, wrapping to negative from
// sample 1427.
platform::PcmData ramp(size_t frames) {
    platform::PcmData pcm;
    pcm.sampleRate = 44100;
    pcm.channels = 2;
    for (size_t i = 0; i < frames * 2; ++i) pcm.samples.push_back(static_cast<int16_t>(i * 37 - 20000));
    return pcm;
}

class MusicCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at once apart. The directory is only named
        // here, so the first store has to cope with its absence.
        dir = fs::temp_directory_path() / ("velmora-music-cache-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(MusicCacheTest, APieceStoredComesBackAsItWasAndOtherBuildsCopiesGo) {
    const MusicCache older(dir, "0ld"), cache(dir, "b1d");
    ASSERT_TRUE(older.store(100, ramp(10)));
    ASSERT_TRUE(older.store(101, ramp(3)));
    // Has to run before this cache stores its own piece 100, which the load would find instead.
    EXPECT_FALSE(cache.load(100)) << "another build's file was read";

    const auto pcm = ramp(500);
    ASSERT_TRUE(cache.store(100, pcm));
    const auto back = cache.load(100);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, pcm.samples);
    EXPECT_EQ(back->sampleRate, pcm.sampleRate);
    EXPECT_EQ(back->channels, pcm.channels);
    EXPECT_FALSE(fs::exists(older.fileOf(100))) << "the older build's copy of the piece stays";
    EXPECT_TRUE(fs::exists(older.fileOf(101))) << "another piece was dropped";
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "a temporary file was left";
}

// Whatever is in the file, a broken one is never taken for music.
TEST_F(MusicCacheTest, ABrokenFileIsIgnored) {
    const MusicCache cache(dir, "b1d");
    struct Case {
        const char* what;
        std::function<void(std::fstream&)> damage;
    };
    // The type of the value sets how many bytes are overwritten, hence the explicit widths in the
    // cases.
    auto at = [](std::fstream& f, std::streamoff offset, const auto& value) {
        f.seekp(offset);
        f.write(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // Counts are set against the 2000 samples of ramp(1000): 2002 is one stereo frame too many,
    // while 1999 fits in the file but splits a frame.
    const std::vector<Case> cases = {
        {"wrong magic", [&](std::fstream& f) { at(f, 0, 'X'); }},
        {"sample rate of nothing", [&](std::fstream& f) { at(f, 8, uint32_t(0)); }},
        {"five channels", [&](std::fstream& f) { at(f, 12, uint32_t(5)); }},
        {"more samples than the file holds", [&](std::fstream& f) { at(f, 16, uint64_t(2002)); }},
        {"a huge count", [&](std::fstream& f) { at(f, 16, uint64_t(1) << 40); }},
        {"an odd count for stereo", [&](std::fstream& f) { at(f, 16, uint64_t(1999)); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(cache.store(100, ramp(1000)));
        {
            // Opening for both reading and writing keeps the existing bytes; closing at the end of
            // the block flushes the damage before the load.
            std::fstream f(cache.fileOf(100), std::ios::in | std::ios::out | std::ios::binary);
            c.damage(f);
        }
        EXPECT_FALSE(cache.load(100)) << c.what;
    }
    ASSERT_TRUE(cache.store(100, ramp(1000)));
    // Two bytes are one 16-bit sample, so the stored count now exceeds the data.
    fs::resize_file(cache.fileOf(100), fs::file_size(cache.fileOf(100)) - 2);
    EXPECT_FALSE(cache.load(100)) << "cut short";
    fs::remove(cache.fileOf(100));
    EXPECT_FALSE(cache.load(100)) << "missing";
}

TEST_F(MusicCacheTest, TheBankReadsAPieceFromTheCacheAndKeepsWhatItMakes) {
    auto cache = std::make_shared<const MusicCache>(dir, "b1d");
    const int menu = SoundCatalogue::MENU_MUSIC, battle = SoundCatalogue::BATTLE_MUSIC;
    // A piece already on disk is read, not made: a ramp is no music the catalogue makes.
    const auto kept = ramp(300);
    ASSERT_TRUE(cache->store(menu, kept));
    SoundBank bank;
    bank.makeInBackground({menu, battle}, cache);
    EXPECT_EQ(bank.sound(menu)->pcm().samples, kept.samples);
    // A piece not on disk is made and put there for the next run.
    const auto made = bank.sound(battle)->shared();
    EXPECT_EQ(made->samples, SoundCatalogue::synthesise(battle).samples);
    // Nothing waits for the workers first, so the piece must be on disk by the time its samples
    // are handed out.
    const auto stored = cache->load(battle);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->samples, made->samples);
}

TEST(MusicCacheBuild, TheProgramHasABuildToKeyTheCacheOn) {
    const std::string build = MusicCache::programBuild();
    // An empty string would pass the digit check below.
    EXPECT_GE(build.size(), 16u);
    EXPECT_EQ(build.find_first_not_of("0123456789abcdef"), std::string::npos) << build;
}

} // namespace
