#pragma once
#include <vector>

#include "platform/sound/Sound.hpp"

namespace velmora::res {

// Every sound of the built-in library by its number: what it is made of and how loud it sits.
// The mix, at equal volume settings: every music piece sits at the same -20 dBFS RMS, its peaks
// held under -10 dBFS; every effect is 4 to 5 dB louder than that at its loudest moment, and at
// most 6 dB, its peaks held under -6 dBFS. So effects are heard over the music without a click
// of the menus jumping out of it, and an effect's peak on top of the music's stays well under
// full scale.
class SoundCatalogue {
public:
    static constexpr double MUSIC_RMS_DB = -20.0;
    static constexpr double MUSIC_CEILING_DB = -10.0;
    static constexpr double EFFECT_CEILING_DB = -6.0;
    // An effect's loudness is that of its loudest stretch this long.
    static constexpr double EFFECT_WINDOW_SECONDS = 0.05;
    static constexpr int MENU_MUSIC = 100;
    static constexpr int BATTLE_MUSIC = 101;
    static constexpr int THIRD_MUSIC = 102;

    static const std::vector<int>& effectIds();
    static const std::vector<int>& musicIds();
    static std::vector<int> allIds();
    static bool has(int id);
    static bool isMusic(int id);

    // Synthesises the sound with that number afresh (std::out_of_range for an unknown one).
    // The same number always gives the same samples.
    static platform::PcmData synthesise(int id);

private:
    static platform::PcmData synthesiseEffect(int id);
    static platform::PcmData synthesiseMusic(int id);
};

} // namespace velmora::res
