/*
 * Decodes WAV bytes in memory through SDL and converts them to interleaved 16-bit stereo at 44100
 * Hz. The Sound it returns is ready at once; input that SDL can't load or convert gives null.
 */
#include "platform/sound/WavDecoder.hpp"

#include <SDL.h>

#include <cstring>

namespace platform {

std::shared_ptr<Sound> decodeWav(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure too.
    if (!SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length)) return nullptr;

    SDL_AudioCVT cvt;
    // Negative means no conversion exists, 0 that none is needed.
    const int ready = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, 2, 44100);
    if (ready < 0) {
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place and may need len_mult times the input size on the way.
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.len = static_cast<int>(length);
    cvt.buf = work.data();
    if (ready > 0 && SDL_ConvertAudio(&cvt) != 0) return nullptr;

    // Keeps PcmData's default rate and channel count, which must match the conversion target
    // above.
    auto pcm = std::make_shared<PcmData>();
    const size_t outBytes = ready > 0 ? static_cast<size_t>(cvt.len_cvt) : length;
    pcm->samples.resize(outBytes / sizeof(int16_t));
    std::memcpy(pcm->samples.data(), work.data(), pcm->samples.size() * sizeof(int16_t));
    return std::make_shared<Sound>(pcm);
}

} // namespace platform
