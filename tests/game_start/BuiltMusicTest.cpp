#include <gtest/gtest.h>

#include "init/BuiltMusic.hpp"
#include "res/sound/SoundCatalogue.hpp"

using velmora::BuiltMusic;
using velmora::res::SoundCatalogue;

// The program carries every music piece, and what it carries is what the synthesis makes
// today: a build that compiled in older samples fails here.
TEST(BuiltMusic, HoldsEveryPieceAsTheSynthesisMakesIt) {
    EXPECT_EQ(BuiltMusic::pieces().size(), SoundCatalogue::musicIds().size());
    for (int id : SoundCatalogue::musicIds()) {
        SCOPED_TRACE(id);
        const auto held = BuiltMusic::copy(id);
        ASSERT_TRUE(held);
        const auto made = SoundCatalogue::synthesise(id);
        EXPECT_EQ(held->sampleRate, made.sampleRate);
        EXPECT_EQ(held->channels, made.channels);
        EXPECT_TRUE(held->samples == made.samples);
        const auto again = BuiltMusic::copy(id);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->samples == made.samples) << "a copy leaves what the program holds readable";
    }
}

TEST(BuiltMusic, HoldsNothingElse) {
    EXPECT_FALSE(BuiltMusic::copy(SoundCatalogue::effectIds().front()));
    EXPECT_FALSE(BuiltMusic::copy(-1));
}
