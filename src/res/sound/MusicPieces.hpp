#pragma once

#include "res/sound/Score.hpp"

namespace velmora::res {

// The three music pieces, written as note sequences. Each is a whole number of bars and loops.
class MusicPieces {
public:
    // A calm theme for the menus: soft pads, a plucked arpeggio with echoes, a flute-like tune.
    static Score menuTheme();
    // A driving theme for battle: four-on-the-floor drums, an eighth-note bass, stabs and a lead.
    static Score battleTheme();
    // A third, brighter theme: a bouncy march with bells.
    static Score thirdTheme();
};

} // namespace velmora::res
