#pragma once
#include <vector>

#include "platform/sound/Sound.hpp"

namespace velmora::res {

// Every sound of the built-in library by its number: what it is made of and how loud it sits.
// Effects are short one-shots peaking between -3 and -6 dBFS; the music pieces are loops peaking
// at -12 dBFS, so effects stand out over the music at equal volume settings.
class SoundCatalogue {
public:
    static constexpr double MUSIC_PEAK_DB = -12.0;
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
