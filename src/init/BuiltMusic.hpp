#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/sound/Sound.hpp"

namespace velmora {

// The music pieces synthesised when the program was built (by velmora-music) and compiled into
// it, so that a window never spends the memory and the time of making one while it runs.
class BuiltMusic {
public:
    struct Piece {
        int id;
        int sampleRate;
        int channels;
        const int16_t* begin; // interleaved 16-bit samples
        const int16_t* end;
    };

    // Every piece the program holds (defined in the source velmora-music writes).
    static std::span<const Piece> pieces();
    // A copy of piece `id`'s samples, or nothing when the program holds no such piece. The
    // program's pages that held them are let go as they are copied: the piece is then in
    // memory once, not twice.
    static std::optional<platform::PcmData> copy(int id);
};

} // namespace velmora
