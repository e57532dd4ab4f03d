#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/Sound.hpp"

namespace platform {

// Decodes the bytes of a WAV file into a Sound at 44100 Hz, stereo, 16 bit. Malformed or
// unsupported data gives null.
std::shared_ptr<Sound> decodeWav(const std::vector<uint8_t>& bytes);

} // namespace platform
